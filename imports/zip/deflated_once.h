// Files of one archive that hold the same bytes are deflated once. A project's backup of its
// project file is a copy of it after every evaluation, both large, and deflating is most of the
// time a save takes to pack them: the copy takes the compressed bytes of the first.
#pragma once

#include "imports/zip/kept_archives.h"
#include "platform/ziparchive.h"

#include <memory>
#include <vector>

namespace zipdetail {

// The one deflation of each content shared by several files of an archive to build; it must
// outlive the build of that archive, whose entries copy from it.
class DeflatedOnce
{
public:
    // Among the files to deflate from disk (not copied from elsewhere; inputs gives their disk
    // versions, in the same order), finds those whose bytes are the same as an earlier file's,
    // deflates each such content once and points all its files at it. Files that cannot be read
    // or compared, or a deflation that fails, are left to be deflated from disk as before.
    void Share(std::vector<platform::ZipFileToAdd>& files, const std::vector<KeptEntry>& inputs);

private:
    std::unique_ptr<platform::ZipReadArchive> m_deflated;
};

} // namespace zipdetail
