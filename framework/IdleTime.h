// Where the library's idle time comes from. A plugin DLL has no message loop
// of its own: a message hook on the windows' thread raises the application's
// idle event whenever the thread takes a message and nothing else waits, as
// a framework's own loop would when its queue runs empty.
//
// While the thread runs frames for us anyway (an animation clock drawing a
// shown editor), the hook steps aside and each frame brings the idle time
// instead: the system runs a thread's hooks on every message the thread
// takes, and on a loop woken sixty times a second those hook calls cost
// more than the frame's own drawing. The idle event then comes once per
// frame, when nothing else waits.
#pragma once

namespace kp {

// Wants the hook on the calling thread (installed at once unless frames
// bring the idle time); gives it up again.
void InstallIdleHook();
void RemoveIdleHook();

// On: the hook is taken out and FrameIdle raises the idle time; off: the
// hook is back where it is wanted.
void SetIdleFromFrames(bool On);
bool IdleFromFrames();

// One frame's idle time: the idle event, when frames bring it and the
// library wants idle time. Frames come with timer messages, which the
// system hands out only when nothing else waits, so the queue is not asked
// again. Never nested in the idle event itself.
void FrameIdle();

// The idle event, unless it is running already or a message waits in the
// thread's queue: what the hook calls on every message taken.
void RaiseIdleTime();

}  // namespace kp
