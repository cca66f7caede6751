// SK_TextManip: typing a text into the diagram, or changing one, in place. At the press it
// opens a borderless multi-line edit over the view at the text's place, in the text's font;
// when the manipulation ends it reads the typed text back (line breaks as "\r\n"). The text
// component then builds the action from the text, origin, font, colours and transformer.
#pragma once

#include "diagram/MANIP.h"

#include "platform/geometry.h"
#include "platform/wintypes.h"

#include <memory>

class CEdit;
class CFont;
class SK_CompList;
class SK_Transformer;

class SK_TextManip : public SK_Manipulator
{
public:
    // The control id of the in-place edit.
    static constexpr UINT kEditId = 200;

    // A new text at the press point. The manipulator owns the transformer.
    SK_TextManip(SK_View* view, SK_Transformer* transformer, CFont* font, COLORREF* foreground, COLORREF* background,
                 SK_Tool* tool);
    // An existing text (length bytes, copied) whose top-left corner is the origin, in the view's
    // logical coordinates.
    SK_TextManip(SK_View* view, SK_Transformer* transformer, const char* text, int length, CPoint origin, CFont* font,
                 COLORREF* foreground, COLORREF* background, SK_Tool* tool);
    ~SK_TextManip() override;

    // Opens the edit with the focus and hides the selection's handles while the user types.
    void Grasp(SK_Event& event) override;
    // Releases and moves keep typing going; a further press or a double click ends it.
    int Manipulating(SK_Event& event) override;
    // Reads the text back and gives the selection and the focus back to the view.
    void Effect(SK_Event& event) override;
    void SetView(SK_View* view) override { m_view = view; }
    void SetTool(SK_Tool* tool) override { m_tool = tool; }
    SK_View* GetView() const override { return m_view; }
    SK_Tool* GetTool() const override { return m_tool; }
    int GetClassId() const override { return kTextManip; }
    int IsA(int id) const override { return id == kTextManip || SK_Manipulator::IsA(id); }

    // The text read at the end and its length counting the terminating zero; null and 0 when
    // the edit was left empty. The manipulator keeps the text.
    char* GetText(int& length) const;
    void GetOrigin(CPoint& origin) const { origin = m_origin; }
    SK_Transformer* GetTransformer() const { return m_transformer.get(); }
    CFont* GetFont() const { return m_font; }
    COLORREF* GetForeground() const { return m_foreground; }
    COLORREF* GetBackground() const { return m_background; }
    // The in-place edit while it exists (between the grasp and the manipulator's end).
    CEdit* GetEdit() const { return m_edit.get(); }

private:
    void CreateEdit();

    std::unique_ptr<SK_Transformer> m_transformer;
    int m_originFixed = 0;
    CPoint m_origin{0, 0};
    SK_View* m_view;
    std::unique_ptr<SK_CompList> m_savedSelection;   // the selection at the press, in its order
    SK_Tool* m_tool;
    CFont* m_font;
    COLORREF* m_foreground;
    COLORREF* m_background;
    std::unique_ptr<CEdit> m_edit;
    std::unique_ptr<char[]> m_text;
    int m_length = 0;
};

// A manipulator for a new text in the document's current font and colours, each replaced by
// the framework's default when the document has none.
SK_TextManip* sk_new_text_manip(SK_View* view, SK_Transformer* transformer, SK_Tool* tool);

// The rectangle (0, 0, width, height) that a text of several lines needs in the font: the
// widest line less one, and one line height per line (a final line break adds none).
CRect sk_text_block_extent(const char* text, CFont* font);
