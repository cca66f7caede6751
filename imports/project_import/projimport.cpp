/*
 * Turns away a null or empty path with 0; otherwise the answer is that of
 * vlImportTransferIntoFile.
 */
#include "imports/project_import/projimport.h"

#include "imports/project_model/transfer.h"

int zov_import_project_project(const char* transferFile, const char* target, int option)
{
    if (!transferFile || !*transferFile || !target || !*target)
        return 0;
    return vlImportTransferIntoFile(transferFile, target, option);
}
