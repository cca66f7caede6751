// Values shared with the other product libraries while the program runs.
#pragma once

class ZovShell;

// The controller record that the libraries call back (null: none).
void zovlib_v_set_zovshell(ZovShell* shell);
ZovShell* zovlib_v_get_zovshell();
