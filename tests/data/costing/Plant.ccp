CAPITAL COST REPORT
===================
Project     : Plant
Scenario    : BaseCase
Run         : 20231114-221320
Currency    : USD (1 per unit of the tables' currency)
Cost index  : 397; tables at 397 (2001)
Wage rate   : none: manpower not costed
Sources     :
  PETERS-T17  Peters, Timmerhaus, "Plant Design and Economics for Chemical Engineers", 4th edition (1991), Chapter 6, Table 17 (ratio factors based on delivered-equipment cost, fluid-processing plant column)
  TURTON-A1   Turton, Bailie, Whiting, Shaeiwitz, "Analysis, Synthesis, and Design of Chemical Processes", 3rd edition (2009), Appendix A, Table A.1 (purchased equipment cost, base CEPCI 397, 2001)

AREA Main Area
  ITEM                                    STATUS                 SIZE          EQUIPMENT         DIRECT    MANHOURS
  EHE FIXED T S  E-101                    OK                  100.000 M2           23567          57032         0.0
  DCP CENTRIF    P-101                    OK                   10.000 KW            3950           9559         0.0
  AREA TOTAL                                                                       27517          66591         0.0

AREA Utilities Area
  ITEM                                    STATUS                 SIZE          EQUIPMENT         DIRECT    MANHOURS
  DVT CYLINDER   V-201                    INCOMPLETE                -                  -              -           -
  AREA TOTAL                                                                           0              0         0.0

ACCOUNTS
  ACCOUNT                        MATERIAL       MANPOWER    MANHOURS
  EquipmentAndSetting               40450              0         0.0
  Piping                            18161              0         0.0
  Civil                                 0              0         0.0
  StructuralSteel                       0              0         0.0
  Instrumentation                    4953              0         0.0
  Electrical                         3027              0         0.0
  Insulation                            0              0         0.0
  Paint                                 0              0         0.0
  TOTAL                             66591              0         0.0

PROJECT TOTALS (USD)
  Purchased equipment               27517
  Total direct cost                 66591
  Items costed                          2
  Items not costed                      1
