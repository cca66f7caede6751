// Object files: records of named text slots, kept by the project and the program's install
// data. A file is named without extension, bare (in the process's current folder) or with a
// folder, at most 259 characters; names fold case. Two call families work on one shared set of
// loaded files (see object_store.h): loaded files (_vl_ld_*, answering nonzero on success) and
// attribute files (_vl_af3_*, answering a status, 0 on success). The disk form is described in
// README.md beside this header.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Statuses answered by the attribute-file calls. Every failure is at most 100.
enum ObjectFileStatus
{
    OBJF_OK = 0,
    OBJF_NOT_OPEN = 1,       // the file is not loaded
    OBJF_NO_RECORD = 2,
    OBJF_NO_SLOT = 3,
    OBJF_CORRUPT = 4,        // truncated, damaged or not an object file
    OBJF_WRITE_FAILED = 5,
    OBJF_BAD_NAME = 6,       // empty, too long, or a folder
    OBJF_IN_USE = 7,         // created while it is loaded
    OBJF_TOO_LONG = 8,       // the text does not fit the caller's size
    OBJF_NOT_FOUND = 9,      // no such file on disk
    OBJF_CONFLICT = 10,      // another program changed a record this one changed since it was read
};

// ---- Loaded files ------------------------------------------------------------------------

// Nonzero when the file is loaded in this process.
int _vl_ld_57(const char* file);
// Nonzero when the slot calls given this name reach a loaded file kept in the folder. A name
// used before is not worked out again against the current folder, as _vl_ld_57 does each time.
int lo_loaded_in_folder(const char* file, const char* folder);
// Marks a loaded file as scratch data for as long as it stays loaded (a file that running
// programs share and that is emptied when the last one closes): its write-backs still replace
// it in one step under the folder's lock, so another program reads the old content or the new
// one, whole, but they are not flushed to disk and may not survive a power loss. Nonzero when
// the file is loaded.
int lo_mark_scratch(const char* file);
// Load for reading / for update; nonzero when loaded. Each load must be matched by a release.
int _vl_ld_31(const char* file);
int _vl_ld_32(const char* file);
// Release; write back and release. Nonzero when done; when the write fails the file stays
// loaded and held with its changes, so a retry can save them.
int _vl_ld_33(const char* file);
int _vl_ld_34(const char* file);

// The slot's text; the default (and 0) when the file, record or slot is missing.
int _vl_ld_10(const char* file, const char* record, const char* slot, CString& value, const char* defaultValue = "");
// The slot as a number; the default read as a number (0 when empty) and 0 when missing or not a number.
int _vl_ld_9(const char* file, const char* record, const char* slot, double& number, const char* defaultValue = "");
// The slot's text and kind letter; a slot of kind "f" also gives its real.
int _vl_ld_8(const char* file, const char* record, const char* slot, CString& text, CString& kind, double& real,
             const char* defaultValue = "");
// Writes a slot of kind "f" holding the real.
int _vl_ld_12(const char* file, const char* record, const char* slot, double real);
// Writes a text slot (kind "c") into an existing record; nonzero when done.
int _vl_ld_13(const char* file, const char* record, const char* slot, const char* value);
// The record's slot names, each ended by "\n"; 0 when the record is missing or the names need
// more than size - 1 characters (the names that fit are given).
int _vl_ld_6(const char* file, const char* record, CString& names, int size);
// Creates the record (an existing one keeps its slots); the text is accepted and not kept.
int _vl_ld_20(const char* file, const char* record, const char* text = "");
// Nonzero when the record exists.
int _vl_ld_27(const char* file, const char* record);
// Deletes the record; a missing record is no error. Nonzero when the file is loaded.
int _vl_ld_25(const char* file, const char* record);
// Deletes a slot; nonzero when there was one.
int _vl_ld_24(const char* file, const char* record, const char* slot);
// Makes sure the slot exists, empty when new.
int _vl_ld_21(const char* file, const char* record, const char* slot);
// Deletes the object file from disk (all its parts) and from the loaded files; nonzero when
// nothing of it remains.
int _vl_ld_26(const char* file);
// Copies a whole object file / one record (replacing a record of the same name in the target,
// which must be loaded).
int _vl_ld_36(const char* sourceFile, const char* targetFile);
int _vl_ld_38(const char* sourceFile, const char* sourceRecord, const char* targetFile, const char* targetRecord);

// All slots of the record as two new parallel lists (names, values) in record order, owned by
// the caller; the variables are overwritten, not freed, and set to null on failure.
int lo_load_list2_all(const char* file, const char* record, CStrList** names, CStrList** values);
// Shows every slot of the record to visit in record order, as views of the loaded copy that stay
// valid until the record changes: for a reader that needs no copy. 0 when the record is missing.
int lo_visit_slots(const char* file, const char* record,
                   const std::function<void(std::string_view name, std::string_view value)>& visit);
// Views of several slots of one record, the record looked up once: values[i] is slot i's text,
// or nothing where the record has no such slot; the views stay valid until the record changes.
// 0, with no value set, when the file is not loaded or has no such record.
int lo_view_slots(const char* file, const char* record, std::span<const std::string_view> slots,
                  std::span<std::optional<std::string_view>> values);
// Makes the record (created when missing) hold exactly these pairs, in list order; a later pair
// for the same name wins. Nonzero when done.
int lo_unload_list2_all(const char* file, const char* record, const CStrList* names, const CStrList* values);
// The record's slot names as a new list owned by the caller, or null when there is no record.
CStrList* lo_load_list2(const char* file, const char* record);
// Makes the record (created when missing) hold exactly these slot names in list order; a slot
// already there keeps its value, a new one is empty.
int lo_unload_list2(const char* file, const char* record, const CStrList* names);

// Writes every changed loaded file to disk (before another program reads them); the flag is
// accepted for the callers' form. Nonzero when all were written.
int l_obj_commit(int flag = 0);
// Why the last write of an object file that failed (a commit, a release, a save) failed: the
// file and the reason (a full disk, another program's change of the same record ...); for a
// commit the first file it could not write. Empty after a commit that wrote everything.
std::string l_obj_write_failure();
// Re-reads every unchanged loaded file whose disk file was replaced since it was read or
// written (after another program wrote them); the others already hold what the disk holds.
int l_obj_reload();

// Brings a project folder to the current layout and marks it with "_$project.tjq"; see README.md.
int ftConvertProjectDirectory(const char* folder);
// Forgets the loaded copy of a file without writing it, so the next load reads the disk.
int ftClearFile(const char* file);
// Lets go of every file still loaded from the folder (the current folder when null), writing
// first those held for update with changes. Nonzero when every such write succeeded.
int ftRelease(const char* folder = nullptr);
// ftRelease for the folder and every folder below it, before the whole tree is deleted or moved.
// Nonzero when every write succeeded.
int ftReleaseDirectory(const char* folder);
// Copies an object file with all its content; nonzero when done.
int ffile_obj_file_copy(const char* sourceFile, const char* targetFile);
// Makes the object file's parts on disk durable (flushed to the storage); nonzero when every
// part that exists was flushed and at least one exists.
int ftFileCommit(const char* file);
// Nonzero when the path names a file, its name compared without regard to case.
int ffile_exists(const char* path);
// Brings an old five-part set to one object file: given the path of any of its parts
// ("<name>.d05"), the set becomes "<name>.tjq" when its first part reads as the current format,
// and with removeParts its parts go. A set that cannot be converted stays as it is and is named
// once on the error output; 0 then. See README.md.
int ftConvertOneDOFile(const char* anyPart, int removeParts);

// ---- Attribute files (statuses, see ObjectFileStatus) --------------------------------------

// Creates an empty file on disk and opens it for writing.
int _vl_af3_11(const char* file);
// Opens for writing / for reading.
int _vl_af3_2(const char* file);
int _vl_af3_3(const char* file);
// Writes back and closes / closes. A failed write leaves the file open with its changes.
int _vl_af3_4(const char* file);
int _vl_af3_5(const char* file);
// Reads a slot's text (and its kind letter when asked); OBJF_NO_SLOT when there is none.
// A null or empty record means the selected one (_vl_af3_12).
int _vl_af3_9(const char* file, const char* record, const char* slot, CString& value, CString* kind = nullptr,
              int asText = 1);
// The same read without a copy: a view of the slot's text in the loaded file, valid until that
// record changes or the file is released; the same statuses.
int lo_view_slot(const char* file, const char* record, const char* slot, std::string_view& value);
// Writes a slot of the kind ("c" when empty) into an existing record; extra is accepted for
// the callers' form.
int _vl_af3_18(const char* file, const char* record, const char* slot, const char* kind, const char* value,
               int extra = 0);
// Creates the record when missing and selects it.
int _vl_af3_12(const char* file, const char* record);
// Nonzero when the record is present (not a status).
int _vl_af3_32(const char* file, const char* record);
// The whole record as text: one line per slot, name, TAB, value, "\n"; OBJF_TOO_LONG when it
// needs more than size - 1 characters.
int _vl_af3_6(const char* file, const char* record, CString& text, int size);
// Whether the record has an entry: OBJF_OK with the name of its first slot, OBJF_NO_SLOT for an
// empty record (firstEntry emptied either way).
int _vl_af3_7(const char* file, const char* record, CString& firstEntry);
// Deletes a slot; OBJF_NO_SLOT when there is none.
int _vl_af3_15(const char* file, const char* record, const char* slot);
// Retires the record: removes it, then merges the records of the object file of the same name
// in the file's folder, when there is one, replacing records of the same name.
int _vl_af3_16(const char* file, const char* record);

// ---- List texts: entries separated by "\n" ------------------------------------------------

// The number of entries (a final "\n" ends the last entry; an empty text has none).
int _vl_af3_22(const char* listText);
// Takes the first entry off the list into firstEntry; 0 when the list was empty.
int _vl_af3_24(CString& listText, CString& firstEntry);
// Copies the first entry, at most size - 1 characters; 0 when the text is empty.
int _vl_af3_25(const char* text, CString& firstEntry, int size = 40);
// Removes the first entry equal to name; nonzero when one was removed.
int _vl_af3_27(CString& listText, const char* name);
// Removes every entry that holds the marker; answers how many were removed.
int _vl_af3_28(CString& listText, const char* marker);
