// A stand-in vector renderer that records the calls it receives, and helpers
// to bind it or the real renderer to the surfaces made afterwards.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {
namespace test {

struct TCall {
  std::string Name;
  std::vector<double> Args;
};

// Apart from Release and GradientTable, each override appends its name and arguments to Calls in
// call order. Integers, colours and flags become doubles so that one vector type holds them all; a
// 32-bit value fits a double exactly, so tests may compare with ==.
class TRecordingRenderer final : public IVectorRenderer {
 public:
  // The function-local static gives every file that includes this header the same pointer without
  // a separate definition. It is returned by reference so that the constructor and Release can
  // change it.
  static TRecordingRenderer*& Last() {
    static TRecordingRenderer* p = nullptr;
    return p;
  }
  // The newest recorder wins: after creating two, only the second can be reached through Last().
  TRecordingRenderer() { Last() = this; }

  std::vector<TCall> Calls;
  int HitResult = 0;
  // GradientTable hands out pointers into this storage, so they are valid only until the recorder
  // is released.
  int16_t Tables[2][256 * 4] = {};

  void Add(const char* N, std::vector<double> A = {}) { Calls.push_back({N, std::move(A)}); }
  // The names of the calls, space separated.
  std::string Names() const {
    std::string s;
    // The separator goes before each name but the first, so MoveTo then LineTo gives "MoveTo
    // LineTo" with no stray space at either end.
    for (auto& c : Calls) s += (s.empty() ? "" : " ") + c.Name;
    return s;
  }
  int Count(const std::string& N) const {
    int n = 0;
    for (auto& c : Calls) n += c.Name == N;
    return n;
  }
  void Clear() { Calls.clear(); }

  // The object deletes itself, so it must come from new and not be touched afterwards. Last() is
  // cleared only if it still points here: with A created before B, releasing A leaves Last() at B.
  void KP_VRCALL Release() override {
    if (Last() == this) Last() = nullptr;
    delete this;
  }
  // The pointer argument is not recorded, so tests can check the three integers but not which
  // buffer was attached.
  void KP_VRCALL Attach(void*, int W, int H, int S) override { Add("Attach", {double(W), double(H), double(S)}); }
  void KP_VRCALL SetFillColor(uint32_t C) override { Add("SetFillColor", {double(C)}); }
  void KP_VRCALL SetLineColor(uint32_t C) override { Add("SetLineColor", {double(C)}); }
  void KP_VRCALL SetLineWidth(double W) override { Add("SetLineWidth", {W}); }
  void KP_VRCALL SetLineJoin(int V) override { Add("SetLineJoin", {double(V)}); }
  void KP_VRCALL ResetTransform() override { Add("ResetTransform"); }
  void KP_VRCALL Rotate(double A) override { Add("Rotate", {A}); }
  void KP_VRCALL Scale(double X, double Y) override { Add("Scale", {X, Y}); }
  void KP_VRCALL Translate(double X, double Y) override { Add("Translate", {X, Y}); }
  void KP_VRCALL ResetPath() override { Add("ResetPath"); }
  void KP_VRCALL MoveTo(double X, double Y) override { Add("MoveTo", {X, Y}); }
  void KP_VRCALL LineTo(double X, double Y) override { Add("LineTo", {X, Y}); }
  void KP_VRCALL ArcTo(double a, double b, double c, bool d, bool e, double x, double y) override {
    Add("ArcTo", {a, b, c, double(d), double(e), x, y});
  }
  void KP_VRCALL QuadTo(double a, double b, double x, double y) override { Add("QuadTo", {a, b, x, y}); }
  void KP_VRCALL CubicTo(double a, double b, double c, double d, double x, double y) override {
    Add("CubicTo", {a, b, c, d, x, y});
  }
  void KP_VRCALL AddEllipse(double a, double b, double c, double d, int e) override {
    Add("AddEllipse", {a, b, c, d, double(e)});
  }
  void KP_VRCALL ClosePolygon() override { Add("ClosePolygon"); }
  void KP_VRCALL DrawPath(int M) override { Add("DrawPath", {double(M)}); }
  // This call leaves no trace in Calls. An index other than 0 or 1 gets null rather than a pointer
  // past the two tables.
  int16_t* KP_VRCALL GradientTable(int I) override { return I == 0 || I == 1 ? Tables[I] : nullptr; }
  void KP_VRCALL SetLinearGradient(double a, double b, double c, double d, int i) override {
    Add("SetLinearGradient", {a, b, c, d, double(i)});
  }
  void KP_VRCALL SetCircularGradient(double a, double b, double c, int i) override {
    Add("SetCircularGradient", {a, b, c, double(i)});
  }
  void KP_VRCALL SetRadialGradient(double a, double b, double c, double z, double asp, int i) override {
    Add("SetRadialGradient", {a, b, c, z, asp, double(i)});
  }
  void KP_VRCALL SetClipBox(double a, double b, double c, double d) override { Add("SetClipBox", {a, b, c, d}); }
  int KP_VRCALL HitTest(double X, double Y, int F) override {
    Add("HitTest", {X, Y, double(F)});
    return HitResult;
  }
  void KP_VRCALL SetQualityScale(double F) override { Add("SetQualityScale", {F}); }
  void KP_VRCALL SetStrokeExtent(double A, double B) override { Add("SetStrokeExtent", {A, B}); }
};

// Each entry set here forwards to the virtual method, so one table serves the recorder and the
// real renderer alike. Create is a plain function pointer, so a lambda passed for it must not
// capture anything.
inline TVectorRendererOps OpsFor(IVectorRenderer* (*Create)()) {
  TVectorRendererOps o;
  o.AggCreateInstance = Create;
  o.Release = [](IVectorRenderer* R) { R->Release(); };
  o.Attach = [](IVectorRenderer* R, void* B, int32_t W, int32_t H, int32_t S) { R->Attach(B, W, H, S); };
  o.ResetTransform = [](IVectorRenderer* R) { R->ResetTransform(); };
  o.Translate = [](IVectorRenderer* R, double X, double Y) { R->Translate(X, Y); };
  o.SetClipBox = [](IVectorRenderer* R, double a, double b, double c, double d) { R->SetClipBox(a, b, c, d); };
  return o;
}

inline void BindRealRenderer() {
  BindVectorRenderer(OpsFor([]() -> IVectorRenderer* { return AggCreateInstance(); }));
}
// Each creation allocates a fresh recorder with an empty call list; a test finds it through Last()
// and it must end through Release.
inline void BindRecorder() {
  BindVectorRenderer(OpsFor([]() -> IVectorRenderer* { return new TRecordingRenderer(); }));
}
inline void BindNoRenderer() { BindVectorRenderer(TVectorRendererOps()); }

}  // namespace test
}  // namespace kp
