// COldToolBar: a control bar that keeps its own table of buttons and draws, lays out and
// hit-tests them itself from one strip of button images; the base of the symbol palette.
// COldToolCmdUI: the update object through which the command-update pass enables and checks
// its buttons.
#pragma once

#include "platform/cmdtarget.h"
#include "platform/controlbar.h"
#include "platform/gdiobjects.h"

#include <cstddef>
#include <memory>
#include <vector>

class CDC;
class CFrameWnd;
class COldToolBar;

class COldToolCmdUI : public CCmdUI
{
public:
    COldToolBar* m_pOther = nullptr;   // the bar whose button m_nIndex is
    void Enable(BOOL bOn = TRUE) override;
    // 1 checked, 2 indeterminate, 0 neither; the button becomes a check box either way.
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR) override {}
};

class COldToolBar : public CControlBar
{
    DECLARE_DYNAMIC(COldToolBar)
public:
    // Button style bits.
    static constexpr UINT kSeparator = 0x0001;
    static constexpr UINT kCheckBox = 0x0002;
    static constexpr UINT kChecked = 0x10000;
    static constexpr UINT kPressed = 0x20000;
    static constexpr UINT kDisabled = 0x40000;
    static constexpr UINT kIndeterminate = 0x100000;

    // Makes the drawing contexts and the dither brush that all bars share, the first time;
    // raises CResourceException when one cannot be made.
    COldToolBar();
    ~COldToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);

    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // The button images from a packed 4-bit DIB (header, 16-entry colour table, pixels) in our
    // resource form, with the standard greys, black and white turned into the current system
    // colours. The data must stay valid: the images are made again from it when the system
    // colours change. FALSE, keeping the old images, when it is no such DIB.
    BOOL LoadBitmap(const void* packedDib, std::size_t size);
    // A screen bitmap of the packed DIB with its standard colours replaced by the system's;
    // null when the data is no 4-bit DIB.
    static std::unique_ptr<CBitmap> LoadSysColorBitmap(const void* packedDib, std::size_t size);

    // count entries; ids null leaves them all zero. A non-zero id takes the next image, an id of
    // 0 is a separator as wide as the default gap and two shared borders.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    // One more entry at the end; the others stay.
    void AppendButton(UINT nID, UINT nStyle, int iImage) { m_buttons.push_back(Button{nID, nStyle, iImage}); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetButtonStyle(int nIndex) const;
    // Repaints the button unless it stays pressed.
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    // The entry's rectangle in client coordinates, along the bar from the inside of its borders.
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    // The button (never a separator) under the point, or -1.
    virtual int HitTest(CPoint point) const;
    void InvalidateButton(int nIndex);
    // Runs the command-update pass for one button against the owning frame.
    void UpdateButton(int nIndex);

    // The bar's size: when not stretching, as long as its entries and as thick as a button,
    // with the borders.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // Drawing steps of DoPaint, also used by the palette. PrepareDrawButton is FALSE (nothing
    // left selected) when the images or the mask cannot be selected.
    BOOL PrepareDrawButton();
    BOOL DrawButton(CDC* pDC, int x, int y, int iImage, UINT nStyle);
    void EndDrawButton();
    virtual void DoPaint(CDC* pDC);

    // The inside of the bar's borders.
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    BOOL IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    int GetTrackedButton() const { return m_iButtonCapture; }
    // The window the bar's commands and prompts go to: the owner when one is set, else the
    // parent (a floating bar is owned by the window it serves).
    void SetOwner(CWnd* owner) { m_owner = owner; }
    CWnd* GetOwner() const { return m_owner ? m_owner : GetParent(); }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnSysColorChange(WPARAM, LPARAM);

    // Fills the mask: white where the image shows the face colour (and the highlight, with
    // highlights), black elsewhere; the shadow step keeps white only where the pixel up and left
    // of it is white too.
    void CreateMask(int iImage, CPoint offset, BOOL bHilite, BOOL bHiliteShadow);

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    int m_cxSharedBorder = 0;
    int m_cySharedBorder = 0;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 3;
    int m_cyBottomBorder = 3;
    int m_cxDefaultGap = 8;
    std::unique_ptr<CBitmap> m_images;
    const void* m_resource = nullptr;   // where the images were made from, for remaking them
    std::size_t m_resourceSize = 0;
    int m_iButtonCapture = -1;
    CWnd* m_owner = nullptr;

private:
    struct Button
    {
        UINT id = 0;
        UINT style = 0;
        int image = 0;   // a separator's width
    };
    // The extent of an entry along the bar.
    int EntryLength(const Button& button, bool horizontal) const;
    CFrameWnd* UpdateTarget() const;
    void SendToOwner(UINT message, WPARAM wParam);

    std::vector<Button> m_buttons;
    std::unique_ptr<CBitmap> m_mask;
    CBitmap* m_oldImage = nullptr;
    CBitmap* m_oldMask = nullptr;

    DECLARE_MESSAGE_MAP()
};
