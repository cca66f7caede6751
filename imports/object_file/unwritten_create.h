// Making an object file whose content is written whole at once: a caller that creates a file
// only to fill it and save it has nothing written before the save, so the disk sees one write
// and a save that fails leaves no file behind.
#pragma once

// Creates an empty object file and opens it for writing, as _vl_af3_11 does (same statuses), but
// writes nothing yet: the first write-back (_vl_af3_4, or the release of the last hold) writes
// it. It replaces the file of that name that was on disk at the create, unless another program
// has changed that file, or made one, meanwhile: the save then merges with it record by record as
// any write-back does, and fails with OBJF_CONFLICT, writing nothing, where both made one record
// differently.
int ftCreateUnwritten(const char* file);
