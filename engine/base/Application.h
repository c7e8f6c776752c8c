#pragma once
// The application object the platform glue talks to: once when launching
// has finished, then whenever the application leaves the screen and comes
// back. The game derives the one instance of the process from it; the
// desktop window reports its minimise and restore (and focus) through it,
// tests call the three moments directly.
namespace eng {

class Application {
public:
    // The instance made last; nullptr before there is one.
    static Application* getInstance();

    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

protected:
    Application();
};

}  // namespace eng
