/*
 * Connects the host's plain function table to TTestPlug and builds an instance. The KP_STDCALL
 * entries cast the header pointer back to the class and run the work inside a host-call guard. The
 * constructor installs the table first, then creates the editor, takes the starting parameter
 * values from its controls and derives the working values from them, so that a tick finds them
 * ready.
 */
#include "engine/TestPlug.h"

#include "engine/EditorFactory.h"

namespace kp {

namespace {

const TKestroPlugInfo kPlugInfo = {
    1, "Kestro peak controller", "Peak ctrl", 0x00400020u, kNumParams, 0, kNumControllers, 0, {}};

TTestPlug* AsTest(TKestroPlugHeader* P) { return static_cast<TTestPlug*>(P); }

int32_t KP_STDCALL TestDestroy(TKestroPlugHeader* P) {
  GuardHostCallVoid([&] { delete AsTest(P); });
  return 0;
}
intptr KP_STDCALL TestHandleRequest(TKestroPlugHeader* P, int32_t ID, intptr Index, intptr Value) {
  return GuardHostCall([&] { return AsTest(P)->HandleRequest(ID, Index, Value); }, intptr(0));
}
void KP_STDCALL TestExchangeState(TKestroPlugHeader* P, KPStream* Stream, int32_t Save) {
  GuardHostCallVoid([&] { AsTest(P)->ExchangeState(Stream, Save != 0); });
}
void KP_STDCALL TestQueryName(TKestroPlugHeader* P, int32_t Section, int32_t Index, int32_t Value,
                              char* Name) {
  GuardHostCallVoid([&] { AsTest(P)->QueryName(Section, Index, Value, Name); });
}
int32_t KP_STDCALL TestProcessParam(TKestroPlugHeader* P, int32_t Index, int32_t Value, int32_t Flags) {
  // The host's own Value is also the guard's fallback result.
  return GuardHostCall([&] { return AsTest(P)->ProcessParam(Index, Value, Flags); }, Value);
}
void KP_STDCALL TestRenderEffect(TKestroPlugHeader* P, const float* Source, float* Dest, int32_t Length) {
  GuardHostCallVoid([&] { AsTest(P)->RenderEffect(Source, Dest, Length); });
}
void KP_STDCALL TestTick(TKestroPlugHeader* P) {
  GuardHostCallVoid([&] { AsTest(P)->Tick(); });
}
void TestEditorIdle(TStdKestroPlug* P) { static_cast<TTestPlug*>(P)->DoEditorIdle(); }

}  // namespace

const TStdPlugOps& TTestPlug::TestOps() {
  // Built once, on first use, and shared by the instances. FillStdOps has to run before the
  // assignments, or it would overwrite these entries with the standard ones.
  static const TStdPlugOps ops = [] {
    TStdPlugOps o{};
    FillStdOps(o);
    o.DestroyPlugin = TestDestroy;
    o.HandleRequest = TestHandleRequest;
    o.ExchangeState = TestExchangeState;
    o.QueryName = TestQueryName;
    o.ProcessParam = TestProcessParam;
    o.RenderEffect = TestRenderEffect;
    o.Tick = TestTick;
    o.EditorIdle = TestEditorIdle;
    return o;
  }();
  return ops;
}

TTestPlug::TTestPlug(int32_t Tag, TKestroPlugHost* AHost) : TStdKestroPlug(Tag, AHost) {
  Ops = &TestOps();
  Info = &kPlugInfo;
  EditorHidden = true;
  Mute = true;
  PPQ = 96;
  LFOIncrement = 1000u;
  std::unique_ptr<TSynthEditorSeam> editor = MakeSynthEditor();
  editor->SetPlug(this);
  SetEditorForm(std::move(editor));
  // A parameter without a control keeps the zero its shared value starts with.
  for (int i = 0; i < kNumParams; ++i)
    if (TParamControl* c = Editor()->ParamControl(i)) Params[i] = c->Value();
  // The inner call ignores its 0 and returns the stored value; the outer one stores it again,
  // which recomputes what depends on it and sets the control.
  for (int i = 0; i < Info->NumParams; ++i) ProcessParam(i, ProcessParam(i, 0, ppReadStored), ppStore | ppSetControl);
  // Needs the editor, whose meter width sets the ring's length. Until this point the length is 0
  // and RecordTick records nothing.
  ResizeHistory();
  HostRequest(hrCreateLast, 0, 1);
}

TTestPlug::~TTestPlug() = default;

}  // namespace kp
