// Application utilities of the product libraries: what the start-up needs of them.
#pragma once

// Folder tree copies of the product libraries.
class CvlFileLib
{
public:
    // Copies everything below source into target (made when missing), replacing files of the
    // same name; nonzero when all was copied.
    static int CopyTree(const char* source, const char* target);
    // The same for the files whose names match one of the include patterns (all when null or
    // empty) and none of the exclude patterns (lists separated by ',' or ';'). overwrite 0 keeps
    // files that exist in the target; subfolders 0 copies the top folder's files only.
    static int CopyTreeEx(const char* source, const char* target, const char* include, const char* exclude,
                          int overwrite, int reserved, int subfolders);
};

class CvlAppUtils
{
public:
    // How many running processes of this user run the program file at programPath (0 for null).
    static int GetNumberOfInstanceRunning(const char* programPath);
};
