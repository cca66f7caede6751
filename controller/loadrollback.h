// The object files a simulator load may change, copied aside before it starts, so that a load
// that fails in a step after the read puts the project back as it was.
#pragma once

#include <string>
#include <vector>

class LoadRollback
{
public:
    // Copies each object file of the current folder that exists; the copies go when the object
    // goes.
    explicit LoadRollback(const std::vector<std::string>& files);
    ~LoadRollback();
    LoadRollback(const LoadRollback&) = delete;
    LoadRollback& operator=(const LoadRollback&) = delete;

    // Whether every file that existed was copied.
    bool Taken() const { return m_taken; }
    // Puts every file back as it was copied; a file that did not exist is deleted. Nonzero when
    // every file was put back.
    int Restore() const;

private:
    struct Kept
    {
        std::string file;
        bool existed;
    };
    static std::string CopyName(const std::string& file);

    std::vector<Kept> m_kept;
    bool m_taken = true;
};
