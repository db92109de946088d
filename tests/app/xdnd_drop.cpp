// xdnd_drop WINDOW PATH: drops the file PATH on the X window WINDOW as a file manager does,
// through the drag-and-drop protocol of X (enter, position, drop, the file's address handed
// over as text/uri-list, finished). Exits 0 once the window has taken the drop.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Passing False to XInternAtom creates a name the server does not have yet, so the atoms are
// usable even if no other client has named them before.
struct Atoms {
    Atom aware, enter, position, status, drop, finished, selection, actionCopy, uriList;
    explicit Atoms(Display* display)
        : aware(XInternAtom(display, "XdndAware", False)),
          enter(XInternAtom(display, "XdndEnter", False)),
          position(XInternAtom(display, "XdndPosition", False)),
          status(XInternAtom(display, "XdndStatus", False)),
          drop(XInternAtom(display, "XdndDrop", False)),
          finished(XInternAtom(display, "XdndFinished", False)),
          selection(XInternAtom(display, "XdndSelection", False)),
          actionCopy(XInternAtom(display, "XdndActionCopy", False)),
          uriList(XInternAtom(display, "text/uri-list", False)) {}
};

// Sends one client message of the protocol. With an empty event mask the X server delivers it to
// the client that created the target window, whatever events that client selected.
void Send(Display* display, Window target, Atom type, const long (&data)[5]) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    // Format 32 means five long values to Xlib, even where a long has 64 bits.
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i) {
        event.xclient.data.l[i] = data[i];
    }
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// Hands the file's address to the window that asks for the selection.
void AnswerSelectionRequest(Display* display, const XSelectionRequestEvent& request,
                            const Atoms& atoms, const std::string& uri) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // None tells the requestor that the conversion was refused; it stays so for any target other
    // than text/uri-list.
    reply.xselection.property = None;
    if (request.target == atoms.uriList) {
        // The data must be in the requestor's property before the notify goes out, since the
        // notify is its signal to read it.
        XChangeProperty(display, request.requestor, request.property, atoms.uriList, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(uri.data()),
                        static_cast<int>(uri.size()));
        reply.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: xdnd_drop WINDOW PATH\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("xdnd_drop: no display\n", stderr);
        return 1;
    }
    // Base 0 accepts the window id in decimal or, with 0x, in hexadecimal.
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const std::string uri = std::string("file://") + argv[2] + "\r\n";
    const Atoms atoms(display);
    const Window source =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // The source window is never mapped; it owns the selection and receives the replies. Ownership
    // comes before the enter message so that the target can ask for the data from then on.
    XSetSelectionOwner(display, atoms.selection, source, CurrentTime);

    const long self = static_cast<long>(source);
    // The top byte carries protocol version 5; the clear lowest bit says that the types offered
    // are all in this message.
    Send(display, target, atoms.enter, {self, 5L << 24, static_cast<long>(atoms.uriList), 0, 0});
    // The pointer position is packed with x in the high 16 bits and y in the low ones, here 100,
    // 100 from the root window's corner.
    Send(display, target, atoms.position,
         {self, 0, (100L << 16) | 100L, CurrentTime, static_cast<long>(atoms.actionCopy)});
    bool dropped = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // XNextEvent blocks on an empty queue, which would defeat the deadline, so the loop sleeps
        // 10 ms and looks again.
        if (XPending(display) == 0) {
            struct timespec pause {
                0, 10'000'000
            };
            nanosleep(&pause, nullptr);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // The drop waits for the target's first status reply; the flag keeps later replies from
        // sending it twice.
        if (event.type == ClientMessage && event.xclient.message_type == atoms.status && !dropped) {
            Send(display, target, atoms.drop, {self, 0, CurrentTime, 0, 0});
            dropped = true;
        } else if (event.type == SelectionRequest) {
            // Answered whether the request comes before or after the drop.
            AnswerSelectionRequest(display, event.xselectionrequest, atoms, uri);
        } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
            XCloseDisplay(display);
            return 0;
        }
    }
    std::fputs("xdnd_drop: the window did not take the drop\n", stderr);
    XCloseDisplay(display);
    return 1;
}
