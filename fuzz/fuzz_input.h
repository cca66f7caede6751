// What several fuzz targets share: the input as a file a reader opens by name, and boxes and
// dialogs answered without being shown.
#pragma once

#include "platform/dialogservice.h"
#include "platform/msgbox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {

// The input as a file in memory, named by a path any reader can open.
class InputFile
{
public:
    InputFile(const uint8_t* data, size_t size) : m_fd(::memfd_create("fuzz_input", 0))
    {
        for (size_t done = 0; m_fd >= 0 && done < size;) {
            const ssize_t n = ::write(m_fd, data + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
    }
    ~InputFile() { ::close(m_fd); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    std::string Path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};

// Answers every box with the given answer and cancels every dialog; nothing is shown.
class FixedAnswers : public platform::DialogResponder
{
public:
    explicit FixedAnswers(int boxAnswer) : m_boxAnswer(boxAnswer) {}
    int AnswerMessageBox(const platform::MessageBoxRequest&) override { return m_boxAnswer; }
    INT_PTR AnswerModal(const platform::ModalRequest&, const std::function<INT_PTR()>&) override { return IDCANCEL; }

private:
    int m_boxAnswer;
};

// A folder of this process's own under the temporary folder, made at the first call and removed
// with its contents at exit: for targets whose reader needs files beside the input.
inline const std::string& ProcessFolder(const char* prefix)
{
    // Never destroyed: the removal at exit runs after the destructors of statics made later.
    static const std::string* const folder = [prefix] {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ProcessFolder(""), ignored);
        });
        return new std::string(pattern);
    }();
    return *folder;
}

} // namespace fuzz
