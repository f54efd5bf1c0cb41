/*
 * Builds the operation tables of the two base classes and connects an instance to the host and the
 * toolkit. A host call enters a static slot function, which casts the header back to its class and
 * stops exceptions before they reach the host. Calls the other way go through small wrappers that
 * check the host, its table and the slot first. The constructor ties the instance into
 * application-wide state, and the destructor unties it before freeing what it owns.
 */
#include "plugin/KP_PlugClass.h"

#include <cstdlib>
#include <cstring>

#include "base/Utf8.h"
#include "controls/base/QuickTimers.h"
#include "framework/Application.h"
#include "plugin/EditorHosting.h"
#include "plugin/KP_MenuNavigation.h"
#include "plugin/PlugHelper.h"

namespace kp {

namespace {

THandle HelperMainWindow(void*) { return PlugHelper() ? PlugHelper()->GetMainWindow() : THandle(0); }
void HelperRouteHint(void*, void*) {
  if (PlugHelper()) PlugHelper()->RouteHint();
}

// Host-called slots without behaviour in the base classes. They answer 0 and
// touch nothing, so a host probing them cannot hurt the instance.
int32_t KP_STDCALL BaseDestroy(TKestroPlugHeader* P) {
  // The classes have no virtual destructor, so the cast decides which destructor runs. A derived
  // class with more to free must put its own function in slot 0, as StdDestroy does.
  GuardHostCallVoid([&] { delete static_cast<TKestroPlug*>(P); });
  return 0;
}
intptr KP_STDCALL NoRequest(TKestroPlugHeader*, int32_t, intptr, intptr) { return 0; }
void KP_STDCALL NoIdle(TKestroPlugHeader*) {}
void KP_STDCALL NoState(TKestroPlugHeader*, KPStream*, int32_t) {}
void KP_STDCALL NoName(TKestroPlugHeader*, int32_t, int32_t, int32_t, char*) {}
int32_t KP_STDCALL NoEvent(TKestroPlugHeader*, int32_t, int32_t, int32_t) { return 0; }
// Hands Value back unchanged, so the host reads its own number: 500 in, 500 out.
int32_t KP_STDCALL NoParam(TKestroPlugHeader*, int32_t, int32_t Value, int32_t) { return Value; }
void KP_STDCALL NoRender(TKestroPlugHeader*, const float*, float*, int32_t) {}
void KP_STDCALL NoTick(TKestroPlugHeader*) {}
intptr KP_STDCALL UnusedSlot(TKestroPlugHeader*) { return 0; }

// The standard plugin's slots.
int32_t KP_STDCALL StdDestroy(TKestroPlugHeader* P) {
  GuardHostCallVoid([&] { delete static_cast<TStdKestroPlug*>(P); });
  return 0;
}
intptr KP_STDCALL StdHandleRequest(TKestroPlugHeader* P, int32_t ID, intptr Index, intptr Value) {
  return GuardHostCall([&] { return static_cast<TStdKestroPlug*>(P)->HandleRequestBase(ID, Index, Value); },
                       intptr(0));
}
int32_t KP_STDCALL StdNotifyEvent(TKestroPlugHeader* P, int32_t EventID, int32_t EventValue, int32_t Flags) {
  return GuardHostCall(
      [&] { return static_cast<TStdKestroPlug*>(P)->NotifyEvent(EventID, EventValue, Flags); }, 0);
}
void StdSendHintText(TStdKestroPlug* P, const std::u16string& Text) {
  if (P->Host && P->Host->Ops && P->Host->Ops->ShowHintText) {
    std::string utf8 = Utf16ToUtf8(Text);
    P->Host->Ops->ShowHintText(P->Host, P->HostTag, utf8.c_str());
  }
}
std::u16string StdGetDataFolderName(TStdKestroPlug* P) {
  // An instance with LongName "Abc" yields "Abc\"; without an info record the result is the lone
  // backslash.
  return (P->Info ? Utf8ToUtf16(P->Info->LongName) : std::u16string()) + u"\\";
}
void StdEditorIdle(TStdKestroPlug*) {}

}  // namespace

TKestroPlug::TKestroPlug() {
  Ops = nullptr;
  HostTag = 0;
  Info = nullptr;
  EditorHandle = 0;
  std::memset(Reserved, 0, sizeof(Reserved));
  Host = nullptr;
}

// Takes the host's part of the table, so the three slots a TStdPlugOps adds stay as they were and
// FillStdOps must set them.
void TKestroPlug::FillBaseOps(TPlugOps& O) {
  O.DestroyPlugin = BaseDestroy;
  O.HandleRequest = NoRequest;
  O.HostIdle = NoIdle;
  O.ExchangeState = NoState;
  O.QueryName = NoName;
  O.NotifyEvent = NoEvent;
  O.ProcessParam = NoParam;
  O.RenderEffect = NoRender;
  for (auto& s : O.Unused8) s = UnusedSlot;
  O.Tick = NoTick;
  for (auto& s : O.Unused15) s = UnusedSlot;
}

void TStdKestroPlug::FillStdOps(TStdPlugOps& O) {
  // The base slots go in first; run later, this call would put the no-ops back over the three host
  // slots replaced below. Slots not replaced, such as RenderEffect and Tick, keep the no-op.
  FillBaseOps(O);
  O.DestroyPlugin = StdDestroy;
  O.HandleRequest = StdHandleRequest;
  O.NotifyEvent = StdNotifyEvent;
  O.SendHintText = StdSendHintText;
  O.GetDataFolderName = StdGetDataFolderName;
  O.EditorIdle = StdEditorIdle;
}

const TStdPlugOps& TStdKestroPlug::StdOps() {
  // Built once on first use and then shared, so the Ops pointers taken from it stay valid from one
  // instance to the next.
  static const TStdPlugOps ops = [] {
    TStdPlugOps o{};
    FillStdOps(o);
    return o;
  }();
  return ops;
}

TStdKestroPlug::TStdKestroPlug(int32_t Tag, TKestroPlugHost* AHost) {
  Ops = &StdOps();
  // HostRequest reads both Host and HostTag, so they must be set before the first request goes
  // out.
  HostTag = Tag;
  Host = AHost;
  HostRequest(hrCreateFirst, 0, 0);
  // The first instance starts the text unit and the timers; they stay until
  // the library unloads.
  StartToolkit();
  if (TPlugHelper* h = PlugHelper()) h->Register(this);
  TApplication& app = Application();
  app.MainFormOnTaskBar = true;
  THandle mainWindow = static_cast<THandle>(HostRequest(hrMainWindow, 0, 0));
  if (TPlugHelper* h = PlugHelper()) h->MainWindow = mainWindow;
  // Both callbacks get no instance and look the helper up on each call, so they do not depend on
  // this instance staying alive. Later instances simply assign the same ones again.
  app.OnGetMainFormHandle = TApplication::TGetHandleEvent(&HelperMainWindow, nullptr);
  app.OnHint = TNotifyEvent(&HelperRouteHint, nullptr);
  app.Handle = Host ? Host->AppWindow : 0;
  app.HintTracking = false;
  InstallIdleHook();
  FRenderer = std::make_unique<TAudioRenderer>();
  FRenderer->SetSampleRate(44100);
  FPathManager = std::make_unique<TPathManagerWrapper>(HostRequest(hrPathManager, 0, 0));
  FHostText = Utf8ToUtf16(reinterpret_cast<const char*>(HostRequest(hrHostText, 0, 0)));
  FKeepIdleWhileHidden = false;
  FSideIOKind0 = std::make_unique<TRegisteredSideIOList>(this, 0);
  FSideIOKind1 = std::make_unique<TRegisteredSideIOList>(this, 1);
}

TStdKestroPlug::~TStdKestroPlug() {
  AnimStopAll(this);
  if (TPlugHelper* h = PlugHelper()) h->Unregister(this);
  // The application must not keep pointing at a control of the form freed below.
  TApplication& app = Application();
  // Has to run while FEditorForm still exists, since ownership is judged by the editor's form and
  // window.
  if (app.HintControl && InstanceOwnsControl(this, static_cast<const TControl*>(app.HintControl)))
    app.HintControl = nullptr;
  // In this order: the renderer, then the editor form, then the rest.
  FRenderer.reset();
  FEditorForm.reset();
  FMemBlock.reset();
  FMemBlockSize = 0;
  FPathManager.reset();
  FSideIOKind0.reset();
  FSideIOKind1.reset();
}

intptr TStdKestroPlug::HandleRequestBase(int32_t ID, intptr Index, intptr Value) {
  switch (ID) {
    case prEditorParent:  // editor shown (Value = parent window) or hidden (0)
      if (TPlugHelper* h = PlugHelper()) {
        if (Value != 0)
          h->EditorShown(this);
        else
          h->EditorHidden(this);
      }
      return 0;
    case prMenuNavigation:
      return NavigateOpenMenu(Index, Value);
    case prEditorPreview:
      TakeEditorPreview(this, reinterpret_cast<TEditorPreview*>(Value));
      return 0;
    default:
      return 0;
  }
}

int32_t TStdKestroPlug::NotifyEvent(int32_t EventID, int32_t EventValue, int32_t Flags) {
  // Just event 1 is kept, its latest value replacing the one before; other events leave no trace.
  if (EventID == 1) FLastEvent = EventValue;
  return 0;
}

// A result of 0 may be the host's own answer or mean that the host, its table or the slot is
// missing; callers can't tell which.
intptr TStdKestroPlug::HostRequest(int32_t ID, intptr Index, intptr Value) {
  if (Host && Host->Ops && Host->Ops->HostRequest) return Host->Ops->HostRequest(Host, HostTag, ID, Index, Value);
  return 0;
}

void TStdKestroPlug::HostParamChanged(int32_t Index, int32_t Value) {
  if (Host && Host->Ops && Host->Ops->ParamChanged) Host->Ops->ParamChanged(Host, HostTag, Index, Value);
}

void TStdKestroPlug::HostLock() {
  if (Host && Host->Ops && Host->Ops->Lock) Host->Ops->Lock(Host);
}

void TStdKestroPlug::HostUnlock() {
  if (Host && Host->Ops && Host->Ops->Unlock) Host->Ops->Unlock(Host);
}

int32_t TStdKestroPlug::HostSongPosition() {
  // Position 0 also stands for a host without this slot.
  if (Host && Host->Ops && Host->Ops->GetSongPosition) return Host->Ops->GetSongPosition(Host);
  return 0;
}

void TStdKestroPlug::HostControllerChanged(int32_t Index, int32_t Value) {
  if (Host && Host->Ops && Host->Ops->ControllerChanged)
    Host->Ops->ControllerChanged(Host, HostTag, Index, Value);
}

}  // namespace kp
