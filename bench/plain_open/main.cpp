// The baseline of opening a stored project, as a process of its own: a program's open fills
// memory its process never had, and on a virtual machine that gives memory back to its host each
// first touch of a page is paid for again. The same plain work in the benchmark's own process ran
// in a heap that the work before it had grown and touched, which no open by a user finds.
//
//   plain_open <folder> <report file> <first stored folder> <first components>
//              <stored folder> <components>
// Opens the first project untimed, as the program has started and opened its windows before a
// user opens a project: the libraries' first calls and the allocator's first heap are behind it.
// Then opens the second and writes the seconds that took to the report file. Each open unpacks
// the stored project's archives into a folder of its own under the folder, and reads the object
// files an open reads with the plain calls.
#include "bench/program_plain_side.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: plain_open <folder> <report file> <first stored folder> <first components> "
                             "<stored folder> <components>\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        plainside::OpenStoredProject(argv[3], (folder / "first").string(), std::stoi(argv[4]));
        const auto started = std::chrono::steady_clock::now();
        plainside::OpenStoredProject(argv[5], (folder / "timed").string(), std::stoi(argv[6]));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::ofstream(argv[2]) << seconds << '\n';
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "plain_open: %s\n", failure.what());
        return 1;
    }
}
