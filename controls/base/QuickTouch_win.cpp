// The system's gesture and touch functions, looked up in user32 at first
// use: a system without them (or one that answers "not implemented") gives
// no records, and the messages take their default course.
#include "base/WinApi.h"
#include "controls/base/QuickTouchPlatform.h"

namespace kp {
namespace touch {
namespace sys {

namespace {

// The system's records, laid out as it writes them.
struct TGestureInfoRec {
  // The system checks this size, so it has to be set before the call.
  UINT cbSize;
  DWORD dwFlags, dwID;
  HWND hwndTarget;
  POINTS ptsLocation;
  DWORD dwInstanceID, dwSequenceID;
  ULONGLONG ullArguments;
  UINT cbExtraArgs;
};
struct TGestureNotifyRec {
  UINT cbSize;
  DWORD dwFlags;
  HWND hwndTarget;
  POINTS ptsLocation;
  DWORD dwInstanceID;
};
// The system writes an array of these and is told the size of one, so field order and types have
// to stay as they are. The coordinates are hundredths of a pixel.
struct TTouchInputRec {
  LONG x, y;
  HANDLE hSource;
  DWORD dwID, dwFlags, dwMask, dwTime;
  ULONG_PTR dwExtraInfo;
  DWORD cxContact, cyContact;
};
// One row per gesture: dwWant lists what to switch on, dwBlock what to switch off.
struct TGestureConfigRec {
  DWORD dwID, dwWant, dwBlock;
};

using TGetGestureInfo = BOOL(WINAPI*)(HANDLE, TGestureInfoRec*);
using TCloseHandle = BOOL(WINAPI*)(HANDLE);
using TGetTouchInputInfo = BOOL(WINAPI*)(HANDLE, UINT, TTouchInputRec*, int);
using TSetGestureConfig = BOOL(WINAPI*)(HWND, DWORD, UINT, TGestureConfigRec*, UINT);
using TRegisterTouchWindow = BOOL(WINAPI*)(HWND, ULONG);

// A null member means the system lacks that function, and each user tests for it before calling.
struct TApi {
  TGetGestureInfo GetGestureInfo = nullptr;
  TCloseHandle CloseGestureInfoHandle = nullptr;
  TGetTouchInputInfo GetTouchInputInfo = nullptr;
  TCloseHandle CloseTouchInputHandle = nullptr;
  TSetGestureConfig SetGestureConfig = nullptr;
  TRegisterTouchWindow RegisterTouchWindow = nullptr;
};

// The caller names the function type and has to match it to the export, as nothing checks it. The
// step through a plain pointer avoids compiler warnings about casting between function types.
template <class F>
F Find(HMODULE M, const char* Name) {
  return M ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(M, Name))) : nullptr;
}

const TApi& Api() {
  static const TApi A = [] {
    TApi R;
    // GetModuleHandleW adds no reference, so there is nothing to release.
    HMODULE U = GetModuleHandleW(L"user32.dll");
    R.GetGestureInfo = Find<TGetGestureInfo>(U, "GetGestureInfo");
    R.CloseGestureInfoHandle = Find<TCloseHandle>(U, "CloseGestureInfoHandle");
    R.GetTouchInputInfo = Find<TGetTouchInputInfo>(U, "GetTouchInputInfo");
    R.CloseTouchInputHandle = Find<TCloseHandle>(U, "CloseTouchInputHandle");
    R.SetGestureConfig = Find<TSetGestureConfig>(U, "SetGestureConfig");
    R.RegisterTouchWindow = Find<TRegisterTouchWindow>(U, "RegisterTouchWindow");
    return R;
  }();
  return A;
}

// The system's gesture-configuration values.
constexpr DWORD gcAll = 1, gcPanVertical = 2, gcPanHorizontal = 4, gcPanGutter = 8, gcPanInertia = 0x10;

}  // namespace

// Out is written only on success. The handle stays open either way; closing it is a separate step
// through CloseGesture.
bool ReadGesture(intptr Handle, TRawGesture& Out) {
  if (!Api().GetGestureInfo || !Handle) return false;
  TGestureInfoRec G = {};
  G.cbSize = sizeof G;
  if (!Api().GetGestureInfo(reinterpret_cast<HANDLE>(Handle), &G)) return false;
  Out.Id = static_cast<int32_t>(G.dwID);
  Out.Flags = G.dwFlags;
  // The record's coordinates are signed 16-bit values, so points on a monitor left of or above the
  // primary one stay negative.
  Out.Location = Point(G.ptsLocation.x, G.ptsLocation.y);
  Out.Arguments = G.ullArguments;
  Out.Sequence = G.dwSequenceID;
  return true;
}

void CloseGesture(intptr Handle) {
  if (Api().CloseGestureInfoHandle && Handle) Api().CloseGestureInfoHandle(reinterpret_cast<HANDLE>(Handle));
}

bool ReadTouches(uintptr WParam, intptr Handle, std::vector<TRawTouchPoint>& Out) {
  // The low word of WParam is the number of contacts in the message, and the buffer is sized to
  // match.
  const UINT N = LOWORD(WParam);
  if (!Api().GetTouchInputInfo || !Handle || N == 0) return false;
  std::vector<TTouchInputRec> In(N);
  if (!Api().GetTouchInputInfo(reinterpret_cast<HANDLE>(Handle), N, In.data(), sizeof(TTouchInputRec))) return false;
  Out.clear();
  for (const TTouchInputRec& T : In) {
    TRawTouchPoint P;
    P.X100 = T.x;
    P.Y100 = T.y;
    P.Id = T.dwID;
    // Keeps the move, down and up bits, which match kTouchMove, kTouchDown and kTouchUp, and drops
    // the rest: 0x19 becomes 1, a move.
    P.Flags = T.dwFlags & 7;
    Out.push_back(P);
  }
  return true;
}

void CloseTouches(intptr Handle) {
  if (Api().CloseTouchInputHandle && Handle) Api().CloseTouchInputHandle(reinterpret_cast<HANDLE>(Handle));
}

bool ReadNotifyLocation(intptr LParam, TPoint& Out) {
  // Here LParam is the address of the record itself, not a handle, so there is nothing to close
  // afterwards. It is read while the message is being handled.
  const auto* N = reinterpret_cast<const TGestureNotifyRec*>(LParam);
  if (!N) return false;
  Out = Point(N->ptsLocation.x, N->ptsLocation.y);
  return true;
}

void ConfigureGestures(THandle Window, TInteractiveGestures G, TInteractiveGestureOptions O) {
  if (!Api().SetGestureConfig || !Window) return;
  // Used in pairs below so that each gesture is either wanted or blocked, with none left at its
  // previous setting.
  auto Bit = [](bool On) { return On ? gcAll : 0u; };
  DWORD PanWant = 0, PanBlock = 0;
  // Pan is wanted as a whole, and each option that is missing blocks its part. With igoPanInertia
  // alone, PanWant is 1 and PanBlock is 2 + 4 + 8 = 14.
  if (G & igPan) {
    PanWant = gcAll;
    if (!(O & igoPanSingleFingerVertical)) PanBlock |= gcPanVertical;
    if (!(O & igoPanSingleFingerHorizontal)) PanBlock |= gcPanHorizontal;
    if (!(O & igoPanGutter)) PanBlock |= gcPanGutter;
    if (!(O & igoPanInertia)) PanBlock |= gcPanInertia;
  } else {
    PanBlock = gcAll;
  }
  TGestureConfigRec C[] = {
      {3, Bit(G & igZoom), Bit(!(G & igZoom))},
      {4, PanWant, PanBlock},
      {5, Bit(G & igRotate), Bit(!(G & igRotate))},
      {6, Bit(G & igTwoFingerTap), Bit(!(G & igTwoFingerTap))},
      {7, Bit(G & igPressAndTap), Bit(!(G & igPressAndTap))},
  };
  // The 5 is the number of rows in C and has to change with the table. The last argument is the
  // size of one row.
  Api().SetGestureConfig(AsWin<HWND>(Window), 0, 5, C, sizeof(TGestureConfigRec));
}

bool RegisterTouch(THandle Window) {
  // False when the function is missing, the window is null or the system refuses.
  return Api().RegisterTouchWindow && Window && Api().RegisterTouchWindow(AsWin<HWND>(Window), 0);
}

}  // namespace sys
}  // namespace touch
}  // namespace kp
