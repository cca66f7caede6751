// Application utilities of the product libraries: what the start-up needs of them.
#pragma once

class CvlAppUtils
{
public:
    // How many running processes of this user run the program file at programPath (0 for null).
    static int GetNumberOfInstanceRunning(const char* programPath);
};
