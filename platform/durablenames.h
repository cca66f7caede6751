// Making a folder's names durable: flushing its entries, and moving a file that is already on
// disk into its place.
#pragma once

#include <string>

namespace platform {

// Flushes a folder's entries (files created, linked or renamed into it) to disk. True also where
// the file system cannot flush folders (it keeps them as it keeps them).
bool FlushFolder(const std::string& folder);

// While it lives, the file writes of this thread (AtomicFileWriter, WriteFileAtomically) that
// rename a file into the given folder leave that folder's flush to it: the folder is flushed once,
// by FlushNow or at the end, instead of after every file. Each file's bytes are still flushed
// before its rename. A save that writes several files into its working folder thus flushes that
// folder once, before it reports the files saved. Writes into other folders flush as always.
class FolderFlushOnce
{
public:
    explicit FolderFlushOnce(const std::string& folder);
    ~FolderFlushOnce();
    FolderFlushOnce(const FolderFlushOnce&) = delete;
    FolderFlushOnce& operator=(const FolderFlushOnce&) = delete;

    // Flushes the folder now when a write left its flush here; false when that flush failed.
    bool FlushNow();
    // Takes over the flush of folder when it is this one (or that of an enclosing one).
    static bool TakesFlushOf(const std::string& folder);
    // Flushes now every folder whose flush this thread's FolderFlushOnce objects hold: a step
    // that needs those files on disk (another copy is made of them) calls it first.
    static bool FlushAllNow();

private:
    std::string m_folder;
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
    bool m_known = false;
    bool m_pending = false;
    FolderFlushOnce* m_outer = nullptr;
};

// Moves a file whose bytes are flushed to disk already into target's place in one step (a reader
// of target sees the old file or the new one, whole), gives it the mode a file written in that
// place gets, and flushes target's folder. False, with the reason in errno, where it cannot be
// moved in one step (EXDEV: another file system); from then stays as it was.
bool MoveFlushedFile(const std::string& from, const std::string& target);

} // namespace platform
