/*
 * Registers the three geometry actions for dynamic creation and clones each with its own
 * parameters through CloneAs.
 */
#include "diagram/GEOMACT.h"

IMPLEMENT_DYNCREATE(SK_MoveAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_ScaleAct, SK_Action)
IMPLEMENT_DYNCREATE(SK_RotateAct, SK_Action)

SK_Action* SK_MoveAct::Clone() { return CloneAs<SK_MoveAct>(m_dx, m_dy); }
SK_Action* SK_ScaleAct::Clone() { return CloneAs<SK_ScaleAct>(m_sx, m_sy, m_gravity); }
SK_Action* SK_RotateAct::Clone() { return CloneAs<SK_RotateAct>(m_angle); }
