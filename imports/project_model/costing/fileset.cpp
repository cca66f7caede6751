/*
 * Writes every queued text through its own writer first and commits in a second pass, so a failed
 * open or write returns before any target is replaced.
 */
#include "imports/project_model/costing/fileset.h"

#include "platform/atomicfile.h"

#include <memory>

namespace costing {

bool FileSet::Commit()
{
    std::vector<std::unique_ptr<platform::AtomicFileWriter>> writers;
    for (const auto& [path, text] : m_files) {
        auto writer = std::make_unique<platform::AtomicFileWriter>();
        if (!writer->Open(path) || !writer->Write(text))
            return false;   // the writers made so far abandon their temporary files
        writers.push_back(std::move(writer));
    }
    bool committed = true;
    for (auto& writer : writers)
        committed = writer->Commit() && committed;
    return committed;
}

} // namespace costing
