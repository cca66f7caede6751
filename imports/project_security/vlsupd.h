// The result-sheet update: fills the scenario's ".VLS" sheets from a result file of the cost
// engine ("INVEST.FIL" or "OPERATE.FIL"; data/costing/README.md gives both formats).
#pragma once

// Updates "PROJSUM.VLS" and "CASHFLOW.VLS" in the current folder (the open scenario's), and from
// an investment result also "EXECSUM.VLS" and "EQUIP.VLS". A result file of another project,
// scenario or run than the scenario's "BPROJID" is refused. An empty name changes nothing.
// Nonzero when the sheets were written.
int vlsupd_update_vls_Files_init(const char* resultFile, int reserved1, int reserved2);
