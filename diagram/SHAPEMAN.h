// What the line and shape components share when the tools change them: the tool in use, the
// rubber band's transformation brought back to the document, and the action that places a new
// component.
#pragma once

#include "platform/geometry.h"

#include <memory>

class SK_Action;
class SK_Component;
class SK_DragManip;
class SK_Graphic;
class SK_Manipulator;
class SK_Tool;
class SK_Transformer;
class SK_View;

enum class SK_ToolKind { kComponent, kMove, kScale, kRotate, kReshape, kOther };
SK_ToolKind sk_tool_kind(const SK_Tool* tool);

SK_DragManip* sk_as_drag(SK_Manipulator* manipulator);
// The drag's view transformation inverted, as a new transformer (null when it has none).
SK_Transformer* sk_inverted_transformer(const SK_DragManip* drag);
// Gives graphic the drag's inverted transformation (none when the drag has none).
void sk_set_inverted_transformer(SK_Graphic* graphic, const SK_DragManip* drag);
// A point in view units brought back to document units through the drag's transformation.
void sk_view_to_document(const SK_DragManip* drag, CPoint p, float& x, float& y);
// The paste action that puts the new component into the diagram.
SK_Action* sk_paste_new(SK_View* view, SK_Component* component);
// Gives a graphic made from a prototype the document's current attributes. Order matters for
// shapes whose pen setter drops cached extents.
void sk_take_document_pen_and_colors(SK_Graphic* graphic, SK_View* view);
void sk_take_document_brush(SK_Graphic* graphic, SK_View* view);
