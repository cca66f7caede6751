// Drawing objects made from their descriptions: pens, brushes, fonts, bitmaps and regions. An
// object lives in a process-wide handle table from its creation until DeleteObject; the C++
// wrapper only holds the handle. A stale handle is simply not found, so a call on it fails
// instead of touching freed memory. A device context keeps what it has selected alive even when
// the object is deleted meanwhile.
#pragma once

#include "platform/cobject.h"
#include "platform/geometry.h"

// Opaque handles of drawing objects.
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;

class CDC;

using ULONG_PTR = std::uintptr_t;

// Object kinds answered by GetObjectType.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
constexpr int PS_STYLE_MASK = 0x0000000F;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

// Font description values.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
constexpr int LF_FACESIZE = 32;

// Region kinds and combinations.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr DWORD RDH_RECTANGLES = 1;

// 16 bytes, as stored records expect.
struct LOGPEN
{
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;   // only x counts
    COLORREF lopnColor = 0;
};

struct LOGBRUSH
{
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    ULONG_PTR lbHatch = 0;   // the hatch style of a hatched brush
};

// 60 bytes, as stored records expect.
struct LOGFONT
{
    LONG lfHeight = 0;        // < 0: character height; > 0: cell height; 0: a default size
    LONG lfWidth = 0;         // average character width; 0 keeps the face's proportions
    LONG lfEscapement = 0;    // angle of the text line in tenths of a degree
    LONG lfOrientation = 0;
    LONG lfWeight = FW_DONTCARE;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

struct BITMAP
{
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;   // bytes per row, a multiple of 2
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    LPVOID bmBits = nullptr;
};

struct RGNDATAHEADER
{
    DWORD dwSize = sizeof(RGNDATAHEADER);
    DWORD iType = RDH_RECTANGLES;
    DWORD nCount = 0;
    DWORD nRgnSize = 0;
    RECT rcBound;
};

// A header followed by nCount rectangles.
struct RGNDATA
{
    RGNDATAHEADER rdh;
    char Buffer[1];
};

using LPLOGPEN = LOGPEN*;
using LPLOGBRUSH = LOGBRUSH*;
using LPLOGFONT = LOGFONT*;
using LPRGNDATA = RGNDATA*;

class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    // Destroys the object behind the handle (stock objects stay) and clears the handle.
    BOOL DeleteObject();
    // Makes this wrapper the one FromHandle answers for the handle.
    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    // Copies the object's description (LOGPEN, LOGBRUSH, LOGFONT or BITMAP) into buffer and
    // answers the bytes copied; with a null buffer answers the size needed; 0 on failure (no
    // object, or a buffer too small).
    int GetObject(int count, LPVOID buffer) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);
    BOOL UnrealizeObject() { return m_hObject != nullptr; }

    // The wrapper attached to a handle; for a live handle without one, a wrapper that the
    // handle table keeps until the object is deleted. Null for unknown handles.
    static CGdiObject* FromHandle(HGDIOBJ handle);

    bool operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
    bool operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }

protected:
    // Replaces the current object (deleting it) by a newly made one.
    BOOL AttachCreated(HGDIOBJ handle);
};

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePenIndirect(const LOGPEN* description);
    int GetLogPen(LOGPEN* description) const { return GetObject(sizeof(LOGPEN), description); }
    operator HPEN() const { return m_hObject; }
    static CPen* FromHandle(HPEN handle);
};

class CBitmap;

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    CBrush(int hatch, COLORREF colour) { CreateHatchBrush(hatch, colour); }

    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateHatchBrush(int hatch, COLORREF colour);
    BOOL CreateBrushIndirect(const LOGBRUSH* description);
    // A brush that tiles the bitmap from the device origin; a monochrome bitmap draws its
    // black pixels in the text colour and its white pixels in the background colour.
    BOOL CreatePatternBrush(CBitmap* bitmap);
    int GetLogBrush(LOGBRUSH* description) const { return GetObject(sizeof(LOGBRUSH), description); }
    operator HBRUSH() const { return m_hObject; }
    static CBrush* FromHandle(HBRUSH handle);
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    BOOL CreateFontIndirect(const LOGFONT* description);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    // pointSize in tenths of a point; the height follows the resolution of dc, or of the screen.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* description) const { return GetObject(sizeof(LOGFONT), description); }
    operator HFONT() const { return m_hObject; }
    static CFont* FromHandle(HFONT handle);
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    // bits (may be null: all zero) holds rows of bitsPerPixel 1, 24 or 32, each row padded to
    // 2 bytes, top row first. Only one plane is supported.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits);
    // A colour bitmap the size given, all black, for drawing off screen into dc's format.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // The bitmap resource of the id (platform::RegisterBitmapResource) as a colour bitmap;
    // FALSE when no such resource was registered.
    BOOL LoadBitmap(UINT nIDResource);
    int GetBitmap(BITMAP* description) const { return GetObject(sizeof(BITMAP), description); }
    operator HBITMAP() const { return m_hObject; }
    static CBitmap* FromHandle(HBITMAP handle);
};

namespace platform {
// Registers a picture (XPM text) as the bitmap resource of the id; false when it is no picture.
bool RegisterBitmapResource(UINT nID, const char* const* xpm);
} // namespace platform

class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(LPCRECT rect);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // A region from a header and its rectangles. size is the number of bytes data holds; a
    // count of rectangles that does not fit in it fails. The transform must be null.
    BOOL CreateFromData(const void* transform, int size, const RGNDATA* data);
    void SetRectRgn(int left, int top, int right, int bottom);
    void SetRectRgn(LPCRECT rect) { SetRectRgn(rect->left, rect->top, rect->right, rect->bottom); }

    // this = a (mode) b; answers the kind of the result or RGN_ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
    int GetRgnBox(LPRECT box) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    BOOL RectInRegion(LPCRECT rect) const;
    // Writes the header and rectangles into data (size bytes); with a null data answers the
    // bytes needed; 0 when they do not fit.
    int GetRegionData(LPRGNDATA data, int size) const;
    operator HRGN() const { return m_hObject; }
    static CRgn* FromHandle(HRGN handle);
};

// The Win32 forms over handles.
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ handle);
int GetObject(HGDIOBJ handle, int count, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ handle);
HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* description);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
HBRUSH CreateBrushIndirect(const LOGBRUSH* description);
HFONT CreateFontIndirect(const LOGFONT* description);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode);
