// Text files a run writes, all or none: each goes to a temporary file beside its target, and only
// when every one was written are they renamed over the old ones.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace costing {

class FileSet
{
public:
    void Add(std::string path, std::string text) { m_files.emplace_back(std::move(path), std::move(text)); }
    // False, with every old file kept, when one of them cannot be written.
    bool Commit();

private:
    std::vector<std::pair<std::string, std::string>> m_files;
};

} // namespace costing
