// Security and sign-in: the editions the product code grants, whether sign-in is required and
// whether the open project is secured by a password.
#pragma once

#include <array>

struct SignIn
{
    // The length of the edition code string (ZovShell::kEditionCodeLength).
    static constexpr int kEditionCodeLength = 47;

    // Set by the sign-in when "Login" is on.
    int loginFlag = 0;
    int projectPassword = 0;
    int securedProject = 0;
    // Edition flags (Zov, RXT, Brindle, Plexo, Tessary, TQN) and the code string.
    int zov = 0;
    int rxt = 0;
    int brindle = 0;
    int plexo = 0;
    int tessary = 0;
    int tqn = 0;
    std::array<char, kEditionCodeLength + 1> editionCode{};
};
