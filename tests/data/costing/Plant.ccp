CAPITAL COST REPORT
===================
Project     : Plant
Scenario    : BaseCase
Run         : 20231114-221320
Currency    : USD (1 per unit of the tables' currency)
Cost index  : 397; tables at 397 (2001)
Wage rate   : none: manpower not costed
Sources     :
  PETERS-DLV  Peters, Timmerhaus, "Plant Design and Economics for Chemical Engineers", 4th edition (1991), Chapter 6, purchased equipment (delivery allowance of 10 percent of the purchased cost)
  PETERS-T17  Peters, Timmerhaus, "Plant Design and Economics for Chemical Engineers", 4th edition (1991), Chapter 6, Table 17 (ratio factors based on delivered-equipment cost, fluid-processing plant column)
  TURTON-A1   Turton, Bailie, Whiting, Shaeiwitz, "Analysis, Synthesis, and Design of Chemical Processes", 3rd edition (2009), Appendix A, Table A.1 (purchased equipment cost, base CEPCI 397, 2001)
  TURTON-A2   Turton, Bailie, Whiting, Shaeiwitz, "Analysis, Synthesis, and Design of Chemical Processes", 3rd edition (2009), Appendix A, Table A.2 with Equation A.3 (pressure factors, log10 F_P = C1 + C2 log10 P + C3 (log10 P)^2, P in barg)
  TURTON-A3   Turton, Bailie, Whiting, Shaeiwitz, "Analysis, Synthesis, and Design of Chemical Processes", 3rd edition (2009), Appendix A, Table A.3 with Figure A.18 (material factors F_M by identification number)
  TURTON-A4   Turton, Bailie, Whiting, Shaeiwitz, "Analysis, Synthesis, and Design of Chemical Processes", 3rd edition (2009), Appendix A, Table A.4 with Equation A.4 (bare-module cost C_BM = Cp0 (B1 + B2 F_M F_P))

AREA Main Area
  ITEM                                    STATUS                 SIZE          PURCHASED EQUIPMENT COST         DIRECT    MANHOURS    BARE MODULE
  EHE FIXED T S  E-101                    OK                  100.000 M2           23567          38107          62735         0.0          77535
  DCP CENTRIF    P-101                    OK                   10.000 KW            6320          10220          16824         0.0          15998
  AREA TOTAL                                                                       29887          48327          79559         0.0          93532

AREA Utilities Area
  ITEM                                    STATUS                 SIZE          PURCHASED EQUIPMENT COST         DIRECT    MANHOURS    BARE MODULE
  DVT CYLINDER   V-201                    INCOMPLETE                -                  -              -              -           -              -
  AREA TOTAL                                                                           0              0              0         0.0              0

ACCOUNTS
  ACCOUNT                        MATERIAL       MANPOWER    MANHOURS
  EquipmentAndSetting               48327              0         0.0
  Piping                            21698              0         0.0
  Civil                                 0              0         0.0
  StructuralSteel                       0              0         0.0
  Instrumentation                    5918              0         0.0
  Electrical                         3616              0         0.0
  Insulation                            0              0         0.0
  Paint                                 0              0         0.0
  TOTAL                             79559              0         0.0

PROJECT TOTALS (USD)
  Purchased equipment               29887
  Total direct cost                 79559
  Total bare-module cost            93532
  Items costed                          2
  Items not costed                      1
