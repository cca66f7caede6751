/*
 * Keeps program-wide values in file-local variables behind plain functions: text is copied in and
 * handed out as a pointer into the stored copy, while the lists are handed out as the live
 * objects.
 */
#include "imports/shared_value/zovlib_v.h"

#include "imports/list/strlist.h"

#include <map>
#include <string>

namespace {
ZovShell* g_shell = nullptr;
CStrList g_importFileNames;
CStrList g_importFileNumbers;
int g_propertiesFlag = 0;
std::string g_fileSystemUnits;
std::map<int, std::string> g_selectedFiles;
CStrList g_propertyNames;
CStrList g_propertyValues;
} // namespace

void zovlib_v_set_zovshell(ZovShell* shell)
{
    g_shell = shell;
}

ZovShell* zovlib_v_get_zovshell()
{
    return g_shell;
}

void zovlib_v_get_import_files_list2(CStrList** names, CStrList** values)
{
    // Either argument may be null when the caller wants just one list.
    if (names)
        *names = &g_importFileNames;
    if (values)
        *values = &g_importFileNumbers;
}

void zovlib_v_set_pr_proj_flag(int flag)
{
    g_propertiesFlag = flag;
}

int zovlib_v_get_pr_proj_flag()
{
    return g_propertiesFlag;
}

void zovlib_v_set_fss_uom(const char* units)
{
    g_fileSystemUnits = units ? units : "";
}

const char* zovlib_v_get_fss_uom()
{
    // The pointer holds only until the next zovlib_v_set_fss_uom.
    return g_fileSystemUnits.c_str();
}

void zovlib_v_set_selected_insulfiles(int command, const char* files)
{
    g_selectedFiles[command] = files ? files : "";
}

const char* zovlib_v_get_selected_insulfiles(int command)
{
    // A command never set gains an empty entry here, so the answer is "" and not null; setting
    // another command leaves this pointer valid.
    return g_selectedFiles[command].c_str();
}

void zovlib_v_get_pr_proj_list2(CStrList** names, CStrList** values)
{
    if (names)
        *names = &g_propertyNames;
    if (values)
        *values = &g_propertyValues;
}
