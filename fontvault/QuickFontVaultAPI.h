/*
 * QuickFontVault.dll: the binary interface of the font cache library.
 *
 * Plain C ABI. Every exported function and every operation slot uses
 * __stdcall (QFV_CALL) with the object pointer as first argument. No C++
 * type crosses the boundary. Structures are packed on 4 bytes; in the 32-bit
 * build the offsets are exactly those given in the comments (checked below).
 * In a 64-bit native build pointers are 8 bytes wide and the offsets after
 * them move; the native build never loads the DLL, it links the same code.
 *
 * Exports (plain names, resolved with GetProcAddress):
 *   "FontCache_AcquireFont"   QFV_FontObject* (const char* FileName, const QFV_FontDescriptor* Desc)
 *   "FontCache_CleanUp"       int32_t ()             frees unused fonts, returns how many
 *   "FontCache_GetStats"      int32_t (QFV_CacheStats* Stats)
 *   "AcquireSharedThreadBank" QFV_ThreadBank* ()
 *   "AcquireSharedAnimTimer"  QFV_AnimClock* ()      the calling UI thread's clock
 */
#ifndef QUICKFONTVAULT_API_H
#define QUICKFONTVAULT_API_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define QFV_CALL __stdcall
#else
#define QFV_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 4)

/* ------------------------------------------------------------------------
 * Font descriptor: 36 bytes, copied from the caller at acquisition time.
 * Two descriptors with equal bytes (and equal file names) share one object.
 * ---------------------------------------------------------------------- */
typedef struct QFV_FontDescriptor {
  uint32_t Reserved;     /*  0: always 0 */
  float Height;          /*  4: em height in pixels (1..1000) */
  float Aspect;          /*  8: horizontal scale of the glyphs, 1 = as designed (<= 0 taken as 1) */
  float Weight;          /* 12: emboldening in pixels (negative thins); the advance does not change */
  float WeightAspect;    /* 16: vertical emboldening = Weight * WeightAspect (0: horizontal only) */
  float Italic;          /* 20: slant; shear = Italic * QFV_ITALIC_SHEAR (1 = about 21.8 degrees) */
  float Sharpness;       /* 24: contrast curve of the coverage, 1 = neutral, > 1 harder, < 1 softer */
  uint16_t Filter;       /* 28: QFV_FILTER_* */
  uint16_t Hinting;      /* 30: QFV_HINT_* */
  uint32_t Options;      /* 32: QFV_OPT_* */
} QFV_FontDescriptor;

#define QFV_ITALIC_SHEAR 0.4f

/* Filter values (order of the published enumeration TQFFilter). */
enum {
  QFV_FILTER_None = 0,         /* coverage as rasterised */
  QFV_FILTER_Default = 1,      /* same as None */
  QFV_FILTER_Sharper = 2,      /* horizontal unsharp mask: crisper stems */
  QFV_FILTER_Smoother = 3,     /* horizontal [1 2 1] smoothing */
  QFV_FILTER_Greyscale = 4,    /* same as None: this cache never renders colour fringes */
  QFV_FILTER_Blur = 5,         /* 3x3 blur */
  QFV_FILTER_LightShadow = 6,  /* black shadow, offset (1, 1), 40 % */
  QFV_FILTER_StrongShadow = 7, /* black shadow, offset (1, 1), softened, 75 % */
  QFV_FILTER_Glow = 8,         /* halo in the text colour around the glyph, glyph on top */
  QFV_FILTER_OutGlow = 9       /* halo in the text colour, glyph on top at reduced strength */
};

/* Hinting values (order of the published enumeration TQFHinting). */
enum {
  QFV_HINT_None = 0,     /* outlines as designed, no snapping */
  QFV_HINT_Default = 1,  /* vertical scale adjusted so the x-height lands on a whole pixel */
  QFV_HINT_Light = 2,    /* as Default, but only when the adjustment is below a quarter pixel */
  QFV_HINT_Internal = 3, /* each glyph's own top and bottom snapped to pixel edges (icons) */
  QFV_HINT_LCD = 4       /* as Default */
};

/* Options bits. Others are ignored. Glyphs are placed at quarter-pixel
   positions (4 cached phases), at whole pixels with QFV_OPT_GlyphFont or a
   Height above 64. The glyph font's character codes: fontvault/CvGlyphCodes.h. */
#define QFV_OPT_GlyphFont 0x20u  /* symbol font: whole-pixel glyph origins, no kerning */
#define QFV_OPT_SymbolMap 0x100u /* missing code c: try 0xF000 | (c & 0xFF), then c & 0xFF */

/* ------------------------------------------------------------------------
 * Render / measure parameter block (offsets in the 32-bit build).
 * Coordinates are pixels relative to the clip box's top-left pixel. Drawing
 * never touches a pixel outside 0 <= x < ClipWidth, 0 <= y < ClipHeight.
 * Baselines land on whole pixels.
 * ---------------------------------------------------------------------- */
typedef struct QFV_TextBlock {
  uint32_t Reserved;     /*  0: 0 */
  void* Pixels;          /*  4: address of the clip box's top-left pixel (drawing only) */
  int32_t Stride;        /*  8: row stride in bytes (may be negative for bottom-up rows) */
  int32_t ClipWidth;     /* 12: clip box width in pixels */
  int32_t ClipHeight;    /* 16: clip box height in pixels */
  double Left;           /* 20 */
  double Top;            /* 28 */
  double Right;          /* 36 */
  double Bottom;         /* 44 */
  const uint16_t* Text;  /* 52: zero-terminated UTF-16 (surrogate pairs allowed) */
  uint32_t Color;        /* 56: pixel word: blue byte 0, green 1, red 2; byte 3 is ignored */
  int32_t Opacity;       /* 60: 256 = normal; above 256 boosts coverage (clamped); < 1 draws nothing */
  uint32_t Flags;        /* 64: QFV_TF_* */
  double XSpacing;       /* 68: extra pixels between two characters */
  double YSpacing;       /* 76: line pitch factor (line pitch = metrics LineHeight * YSpacing) */
  double MaxXSpacing;    /* 84: most extra pixels per gap that QFV_TF_FillWidth may add */
  int32_t Extra;         /* 92: extra parameter, see QFV_TF_UseExtra */
} QFV_TextBlock;

/* ------------------------------------------------------------------------
 * Flag table of QFV_TextBlock.Flags: the one list of every bit.
 *
 * Horizontal alignment, Flags & 0x3:
 *   0 left, 1 right, 2 centre (3 is taken as centre).
 * Vertical placement, Flags & 0x38 (the text block of all lines in the
 * rectangle):
 *   0x00 top; 0x08 top (reserved, same as top); 0x10 bottom;
 *   0x18 centre: the line boxes centred;
 *   0x20 upper centre: the band from the first line's cap top to the last
 *        baseline centred, rounded up (digits and capitals look centred);
 *   0x28 glyph centre: the ink of the laid-out glyphs centred (glyph fonts);
 *   0x30, 0x38: taken as centre.
 * Ellipsis, Flags & 0x1C0 (single-line texts wider than the rectangle, and
 * the last visible line of a wrapped text that does not fit):
 *   0x040 end ellipsis; 0x0C0 start ellipsis (0x080 alone: start as well);
 *   0x100 path ellipsis: the middle is replaced, the part after the last
 *         '\\' or '/' is kept when it can be (0x140, 0x180, 0x1C0 likewise).
 *   The ellipsis is U+2026 when the font has it, else "...".
 * 0x800      word wrap at spaces (a word wider than the line breaks anywhere)
 * 0x2000     fill width: every gap between characters grows evenly so that
 *            single lines span the rectangle, by at most MaxXSpacing per gap
 * 0x8000     ampersands kept as they stand; without it "&x" draws x with an
 *            underline (the accelerator) and "&&" draws one "&"
 * 0x40000    clip drawing to the rectangle as well as to the clip box
 * 0x80000    no target: the block carries no pixels; the clip box is not used
 * 0x100000   calc mode 1: lay out only; the rectangle receives the box of the
 *            laid-out lines (advance widths, line pitch), placed as drawing
 *            would place it
 * 0x200000   calc mode 2: lay out only; the rectangle receives the ink box:
 *            the pixels drawing would touch
 * 0x300000   calc mode 3: lay out only; the union of both boxes
 * 0x1000000  the rows hold 24-bit pixels (blue, green, red) instead of 32-bit
 *            premultiplied words
 * 0x2000000  keep inside: lines (and the block) that would stick out of the
 *            rectangle are moved into it; the left and top edges win
 * 0x8000000  use Extra: the rectangle written back in calc mode covers only
 *            the first Extra UTF-16 units of the text (Extra < 0 or beyond the
 *            end: the whole text); with Extra = 0 a caret box of zero width
 * Bits not listed are reserved and ignored (0x4, 0x200, 0x400, 0x1000,
 * 0x4000 and so on).
 * Calc modes never draw. Outside calc mode an empty text, Opacity below 1 or
 * a null Pixels pointer draws nothing. Empty text in calc mode gives one
 * empty line: zero width, one line pitch high.
 * ---------------------------------------------------------------------- */
#define QFV_TF_Left            0x0u
#define QFV_TF_Right           0x1u
#define QFV_TF_HCentre         0x2u
#define QFV_TF_HMask           0x3u
#define QFV_TF_Top             0x00u
#define QFV_TF_TopReserved     0x08u  /* taken as top */
#define QFV_TF_Bottom          0x10u
#define QFV_TF_VCentre         0x18u
#define QFV_TF_VCentreUpper    0x20u
#define QFV_TF_VCentreGlyph    0x28u
#define QFV_TF_VMask           0x38u
#define QFV_TF_EndEllipsis     0x40u
#define QFV_TF_StartEllipsis   0xC0u
#define QFV_TF_PathEllipsis    0x100u
#define QFV_TF_EllipsisMask    0x1C0u
#define QFV_TF_WordWrap        0x800u
#define QFV_TF_FillWidth       0x2000u
#define QFV_TF_NoPrefix        0x8000u
#define QFV_TF_ClipToRect      0x40000u
#define QFV_TF_NoTarget        0x80000u
#define QFV_TF_CalcBox         0x100000u
#define QFV_TF_CalcInk         0x200000u
#define QFV_TF_CalcMask        0x300000u
#define QFV_TF_Pixels24        0x1000000u
#define QFV_TF_KeepInside      0x2000000u
#define QFV_TF_UseExtra        0x8000000u

/* ------------------------------------------------------------------------
 * Font object: an interface pointer; its first word is the operation table.
 * ---------------------------------------------------------------------- */
typedef struct QFV_FontObject QFV_FontObject;

/* The seven metric values, in pixels (32-bit each; index 1 is an integer). */
typedef struct QFV_FontMetrics {
  float EmHeight;    /* m[0] the descriptor's Height */
  int32_t Baseline;  /* m[1] distance from a line's top to its baseline, whole pixels */
  float LineHeight;  /* m[2] ascent + descent + line gap: the line pitch at YSpacing 1 */
  float XHeight;     /* m[3] height of the lower-case x (the glyph height) */
  float CapHeight;   /* m[4] height of the capitals */
  float Descent;     /* m[5] depth below the baseline (positive) */
  float AvgWidth;    /* m[6] mean advance of the lower-case letters */
} QFV_FontMetrics;

typedef struct QFV_FontObjectOps {
  /* Slot 0: drops the caller's reference; returns the references left. */
  int32_t (QFV_CALL* Release)(QFV_FontObject* Self);
  /* Slot 1: draws or measures by Block->Flags. Returns 1 when the block was
     handled (laid out), 0 for a null block or text, or a font without glyphs
     (calc modes then write an empty rectangle at Left, Top). */
  int32_t (QFV_CALL* Render)(QFV_FontObject* Self, QFV_TextBlock* Block);
  /* Slot 2: fills the seven metric values. */
  void (QFV_CALL* Metrics)(QFV_FontObject* Self, QFV_FontMetrics* Values);
} QFV_FontObjectOps;

struct QFV_FontObject {
  const QFV_FontObjectOps* Ops;
};

/* FontCache_AcquireFont never returns null for a non-null descriptor: a file
   that cannot be read or parsed gives a font object without glyphs (it draws
   nothing, measures zero widths, its metrics follow Height). */

/* Statistics of FontCache_GetStats. Set Size before the call; the library
   fills as many fields as fit and returns 1 (0 for a null pointer or a Size
   below 8). */
typedef struct QFV_CacheStats {
  uint32_t Size;          /* sizeof(QFV_CacheStats) */
  uint32_t Fonts;         /* font objects alive (referenced or spare) */
  uint32_t Files;         /* font files loaded */
  uint32_t Glyphs;        /* cached glyph bitmaps (all phases) */
  uint32_t GlyphBytes;    /* bytes of cached coverage */
  uint32_t Hits;          /* glyph lookups served from the cache */
  uint32_t Misses;        /* glyph lookups that rasterised */
} QFV_CacheStats;

/* ------------------------------------------------------------------------
 * Shared animation clock: one per UI thread, obtained by that thread.
 * Callbacks run on that thread, once per frame, with Object as argument.
 * ---------------------------------------------------------------------- */
typedef struct QFV_AnimClock QFV_AnimClock;
typedef void (QFV_CALL* QFV_AnimCallback)(void* Object);

typedef struct QFV_AnimClockOps {
  /* Frames to advance in the current callback (>= 1 inside a tick, bounded
     by QFV_ANIM_MAX_FRAMES_DUE after a stall); 1 outside a tick. */
  int32_t (QFV_CALL* FramesDue)(QFV_AnimClock* Self);
  /* Milliseconds one frame advances (the frame period). */
  int32_t (QFV_CALL* FrameTime)(QFV_AnimClock* Self);
  /* Sets the frame period; values are held in 1..1000 ms. */
  void (QFV_CALL* SetFramePeriod)(QFV_AnimClock* Self, int32_t Ms);
  /* 0 failure (null callback), 1 added, 2 the pair was already registered.
     A pair added during a tick is first called at the next tick. */
  int32_t (QFV_CALL* Add)(QFV_AnimClock* Self, QFV_AnimCallback Callback, void* Object);
  /* 1 when the pair was registered. Allowed from inside any callback,
     including the pair's own: a removed pair is not called again. */
  int32_t (QFV_CALL* Remove)(QFV_AnimClock* Self, QFV_AnimCallback Callback, void* Object);
  /* Removes every pair of Object; 1 when there was one. Allowed in callbacks. */
  int32_t (QFV_CALL* RemoveObject)(QFV_AnimClock* Self, void* Object);
} QFV_AnimClockOps;

struct QFV_AnimClock {
  const QFV_AnimClockOps* Ops;
};

#define QFV_ANIM_DEFAULT_PERIOD 16
#define QFV_ANIM_MAX_FRAMES_DUE 30

/* ------------------------------------------------------------------------
 * Shared thread bank: a small pool of worker threads for parallel jobs.
 * ---------------------------------------------------------------------- */
typedef struct QFV_ThreadBank QFV_ThreadBank;
typedef void (QFV_CALL* QFV_BankJob)(void* Context, int32_t Index);

typedef struct QFV_ThreadBankOps {
  int32_t (QFV_CALL* ThreadCount)(QFV_ThreadBank* Self);
  /* Calls Job(Context, i) for i in 0..Count-1 across the bank's threads and
     the caller's, and returns when all are done. Returns Count (0 when the
     job is null or Count < 1). */
  int32_t (QFV_CALL* Run)(QFV_ThreadBank* Self, QFV_BankJob Job, void* Context, int32_t Count);
} QFV_ThreadBankOps;

struct QFV_ThreadBank {
  const QFV_ThreadBankOps* Ops;
};

#pragma pack(pop)

/* Function types of the exports, for GetProcAddress. */
typedef QFV_FontObject* (QFV_CALL* QFV_AcquireFontProc)(const char* FileName,
                                                         const QFV_FontDescriptor* Desc);
typedef int32_t (QFV_CALL* QFV_CleanUpProc)(void);
typedef int32_t (QFV_CALL* QFV_GetStatsProc)(QFV_CacheStats* Stats);
typedef QFV_ThreadBank* (QFV_CALL* QFV_AcquireThreadBankProc)(void);
typedef QFV_AnimClock* (QFV_CALL* QFV_AcquireAnimTimerProc)(void);

/* The exports themselves. The DLL exports them; the static core library
   (kp_fontvault_core, both build trees) defines them as well, so portable
   code and tests can call them directly. */
QFV_FontObject* QFV_CALL FontCache_AcquireFont(const char* FileName, const QFV_FontDescriptor* Desc);
int32_t QFV_CALL FontCache_CleanUp(void);
int32_t QFV_CALL FontCache_GetStats(QFV_CacheStats* Stats);
QFV_ThreadBank* QFV_CALL AcquireSharedThreadBank(void);
QFV_AnimClock* QFV_CALL AcquireSharedAnimTimer(void);

#ifdef __cplusplus
}  /* extern "C" */

static_assert(sizeof(QFV_FontDescriptor) == 36, "descriptor is 36 bytes");
static_assert(offsetof(QFV_FontDescriptor, Filter) == 28, "Filter at 28");
static_assert(offsetof(QFV_FontDescriptor, Options) == 32, "Options at 32");
static_assert(sizeof(QFV_FontMetrics) == 28, "seven 32-bit metrics");
#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(QFV_TextBlock, Pixels) == 4, "block layout");
static_assert(offsetof(QFV_TextBlock, Left) == 20, "block layout");
static_assert(offsetof(QFV_TextBlock, Bottom) == 44, "block layout");
static_assert(offsetof(QFV_TextBlock, Text) == 52, "block layout");
static_assert(offsetof(QFV_TextBlock, Flags) == 64, "block layout");
static_assert(offsetof(QFV_TextBlock, XSpacing) == 68, "block layout");
static_assert(offsetof(QFV_TextBlock, MaxXSpacing) == 84, "block layout");
static_assert(offsetof(QFV_TextBlock, Extra) == 92, "block layout");
static_assert(sizeof(QFV_TextBlock) == 96, "block layout");
#endif
#endif

#endif /* QUICKFONTVAULT_API_H */
