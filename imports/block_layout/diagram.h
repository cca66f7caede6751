// Diagram: the block layout generator. It reads the simulation case's blocks (the process file,
// "proc") and the project's simulator streams (class 3005, from the project file "proj" beside
// it), lays them out (layout.h) and writes the drawing into the block-diagram object file
// ("BLKDIG"); see README.md for its records. Tell it the user instance and the two file names
// before one is made; it then holds both files' object databases as long as it lives.
#pragma once

#include "imports/base_object/odb.h"

#include <memory>
#include <string>

class Diagram
{
public:
    static void SetUserInstance(unsigned userInstance);
    static void SetProcFileName(const char* name);
    static void SetBlkDigFileName(const char* name);

    Diagram();
    ~Diagram();
    Diagram(const Diagram&) = delete;
    Diagram& operator=(const Diagram&) = delete;

    unsigned GetUserInstance() const { return m_userInstance; }
    // The process and block-diagram databases; either may report itself invalid (no file).
    CvlODB* GetProcessDatabase() const { return m_process.get(); }
    CvlODB* GetBlockDatabase() const { return m_blocks.get(); }

    // Lays the case out and writes the whole drawing into a new block-diagram file (an older one
    // is replaced). 1 when written; 0 without a process file or when the file cannot be written.
    int GetDrawingData();

private:
    unsigned m_userInstance;
    std::string m_processName;
    std::string m_blocksName;
    std::unique_ptr<CvlODB> m_process;
    std::unique_ptr<CvlODB> m_blocks;
};
