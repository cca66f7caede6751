#include "palettes/replacingfile.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

bool ReplacingFile::Open(const std::string& path)
{
    Abandon();
    std::string temp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    m_target = path;
    m_temp = std::move(temp);
    m_failed = false;
    return true;
}

bool ReplacingFile::Write(const void* bytes, std::size_t size)
{
    if (!m_file)
        return false;
    if (size != 0 && std::fwrite(bytes, 1, size, m_file) != size)
        m_failed = true;
    return !m_failed;
}

bool ReplacingFile::Commit()
{
    if (!m_file)
        return false;
    bool ok = !m_failed && std::fflush(m_file) == 0 && ::fsync(::fileno(m_file)) == 0;
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    if (ok)
        ok = std::rename(m_temp.c_str(), m_target.c_str()) == 0;
    if (!ok)
        ::unlink(m_temp.c_str());
    m_temp.clear();
    return ok;
}

void ReplacingFile::Abandon()
{
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    ::unlink(m_temp.c_str());
    m_temp.clear();
}
