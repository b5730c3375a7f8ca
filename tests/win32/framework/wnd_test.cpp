/*
 * Tests the window wrappers against real windows on the test thread. RecordingWnd logs which
 * messages reach the object and notes PostNcDestroy. ThrowingWnd throws from its handler, and
 * CModalScript reads back the message box the framework shows for it. The frame classes check that
 * a frame deletes itself when its window ends, and that a failed creation writes nothing into the
 * frame it has already deleted. CWindow is checked to wrap, attach and detach a handle without
 * ever destroying the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "modal_script.h"
#include "win32/framework/frame_wnd.h"
#include "win32/framework/wnd.h"

namespace {

class RecordingWnd : public CWnd {
public:
    // Records only WM_CREATE, WM_SIZE and WM_USER. WM_USER answers with wParam + lParam, so
    // SendMessage(WM_USER, 2, 3) returns 5, and every other message goes to Default.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE || message == WM_SIZE || message == WM_USER) {
            seen.push_back(message);
        }
        if (message == WM_USER) {
            return static_cast<LRESULT>(wParam + lParam);
        }
        return Default(message, wParam, lParam);
    }
    // Set when the framework has finished with the window; the first test expects it on both
    // parent and child after only the parent is destroyed.
    void PostNcDestroy() override { destroyed = true; }

    std::vector<UINT> seen;
    bool destroyed = false;
};

// Handlers that throw, and one that answers.
class ThrowingWnd : public CWnd {
public:
    // WM_APP throws bad_alloc and WM_APP + 1 a runtime_error, both of which the last test expects
    // to see reported in a message box; WM_APP + 2 returns 7 to show the window still answers
    // afterwards.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP) throw std::bad_alloc();
        if (message == WM_APP + 1) throw std::runtime_error("Schedule Too Large.");
        if (message == WM_APP + 2) return 7;
        return Default(message, wParam, lParam);
    }
};

class SelfDeletingFrame : public CFrameWnd {
public:
    explicit SelfDeletingFrame(bool* deleted) : m_deleted(deleted) {}
    // Lets the test observe the delete the frame performs on itself, so the object must come from
    // new.
    ~SelfDeletingFrame() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

}  // namespace

TEST(WndTest, MessagesReachTheObjectFromCreationToDestruction) {
    RecordingWnd parent;
    RECT rect{0, 0, 200, 100};
    ASSERT_TRUE(
        parent.Create(CWnd::DefaultClassName(), "parent", WS_OVERLAPPEDWINDOW, rect, nullptr, 0));
    RecordingWnd child;
    ASSERT_TRUE(child.CreateChild("child", 7, &parent));
    EXPECT_EQ(::GetDlgCtrlID(child.m_hWnd), 7);
    EXPECT_EQ(child.GetParentHwnd(), parent.m_hWnd);
    EXPECT_EQ(CWnd::FromHandle(child.m_hWnd), &child);
    EXPECT_EQ(child.GetWindowText(), "child");

    child.MoveWindow(1, 2, 30, 40);
    EXPECT_EQ(child.SendMessage(WM_USER, 2, 3), 5);
    // At least WM_CREATE, the WM_SIZE from MoveWindow and WM_USER must be recorded, with creation
    // first.
    ASSERT_GE(child.seen.size(), 3u);
    EXPECT_EQ(child.seen.front(), static_cast<UINT>(WM_CREATE));

    // Destroying the parent takes the child window with it, and the child object is expected to
    // learn of it and clear m_hWnd.
    parent.DestroyWindow();
    EXPECT_TRUE(parent.destroyed);
    EXPECT_TRUE(child.destroyed);
    EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST(WndTest, FrameDeletesItsObjectWithItsWindow) {
    bool deleted = false;
    auto* frame = new SelfDeletingFrame(&deleted);
    RECT rect{0, 0, 100, 100};
    ASSERT_TRUE(
        frame->Create(CWnd::DefaultClassName(), "frame", WS_OVERLAPPEDWINDOW, rect, nullptr, 0));
    ::DestroyWindow(frame->m_hWnd);
    EXPECT_TRUE(deleted);
}

namespace {

// A frame that refuses its creation. Its storage outlives the object, filled
// with a pattern when the frame deletes itself, so a write after that shows.
class RefusingFrame : public CFrameWnd {
public:
    static constexpr unsigned char kFreed = 0xA5;

    // Every RefusingFrame lands in the one static buffer, so its bytes can still be read after
    // delete; the expectation checks that the object fits.
    static void* operator new(std::size_t size) {
        EXPECT_LE(size, sizeof s_storage);
        return s_storage;
    }
    // Instead of freeing, fills the object's bytes with kFreed, so any later write into the
    // deleted frame leaves some byte that differs from kFreed.
    static void operator delete(void* p, std::size_t size) { std::memset(p, kFreed, size); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Returning -1 from WM_CREATE makes window creation fail, so Create returns false.
        return message == WM_CREATE ? -1 : CFrameWnd::WindowProc(message, wParam, lParam);
    }

    alignas(std::max_align_t) static inline unsigned char s_storage[256];
};

}  // namespace

TEST(WndTest, AFailedCreationLeavesTheDeletedFrameUntouched) {
    auto* frame = new RefusingFrame;
    RECT rect{0, 0, 100, 100};
    EXPECT_FALSE(
        frame->Create(CWnd::DefaultClassName(), "frame", WS_OVERLAPPEDWINDOW, rect, nullptr, 0));
    const auto* bytes = RefusingFrame::s_storage;
    // Every byte of the object must still hold kFreed, showing the frame was deleted and nothing
    // wrote to it afterwards.
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(RefusingFrame),
                            [](unsigned char b) { return b == RefusingFrame::kFreed; }));
}

TEST(WndTest, AHandleWrapperNeverDestroysItsWindow) {
    RecordingWnd parent;
    RECT rect{0, 0, 200, 100};
    ASSERT_TRUE(
        parent.Create(CWnd::DefaultClassName(), "parent", WS_OVERLAPPEDWINDOW, rect, nullptr, 0));
    HWND edit = ::CreateWindowA("EDIT", "text", WS_CHILD, 0, 0, 50, 20, parent.m_hWnd, nullptr,
                                nullptr, nullptr);
    {
        // The wrapper only borrows the handle, so leaving this scope must leave the edit window
        // alive.
        CWindow wrapper(edit);
        EXPECT_EQ(wrapper.GetWindowText(), "text");
    }
    EXPECT_TRUE(::IsWindow(edit));
    CWindow attached;
    attached.Attach(edit);
    // Detach hands back the handle and empties the wrapper, again without destroying the window.
    EXPECT_EQ(attached.Detach(), edit);
    EXPECT_EQ(attached.m_hWnd, nullptr);
    EXPECT_TRUE(::IsWindow(edit));
}

TEST(WndTest, AnExceptionInAHandlerIsReportedAndTheWindowGoesOn) {
    ThrowingWnd wnd;
    RECT rect{0, 0, 200, 100};
    ASSERT_TRUE(wnd.Create(CWnd::DefaultClassName(), "thrower", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           rect, nullptr, 0));
    struct Case {
        UINT message;
        const char* text;
    };
    const Case cases[] = {{WM_APP, "Error: Not Enough Memory."},
                          {WM_APP + 1, "Error: Schedule Too Large."}};
    for (const Case& c : cases) {
        std::string reported;
        // Runs once a visible box with this caption exists, from inside its modal loop; it reads
        // the box's text and presses OK so that SendMessage can return.
        CModalScript box("Quelmaris", [&](HWND hwnd) {
            reported = MessageBoxText(hwnd);
            ClickButton(hwnd, IDOK);
        });
        // A throwing handler yields 0 from SendMessage once the box is dismissed.
        EXPECT_EQ(wnd.SendMessage(c.message, 0, 0), 0);
        EXPECT_TRUE(box.Ran());
        EXPECT_EQ(reported, c.text);
    }
    // After both exceptions the window still handles messages.
    EXPECT_EQ(wnd.SendMessage(WM_APP + 2, 0, 0), 7);
    wnd.DestroyWindow();
}
