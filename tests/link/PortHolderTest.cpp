// A port held by another process is refused at open, for root too, and the
// system's reason for any refused open reaches the host through bGetPortError.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "tests/link/PtyPeer.h"
#include "tests/support/BibliotecaTelvane.h"

using namespace linktest;

namespace {

// Fetches the export by name from the loaded library; decltype borrows only the signature and
// creates no link-time reference. A missing export or a failed call gives -1, which equals no
// errno value and so cannot pass for an expected reason.
int32_t PortError(void *handle)
{
    auto f = reinterpret_cast<decltype(&::bGetPortError)>(dlsym(handle, "bGetPortError"));
    int32_t e = -1;
    if (!f || f(&e) != 0)
        return -1;
    return e;
}

// A child process that takes the port its own way and keeps it until it is killed.
class Holder {
public:
    // Runs take in a forked child and waits on a pipe for its verdict, so the port is already
    // taken when the constructor returns. The child works on its own copy of memory: what take
    // does to the library object there does not change the parent's. If the pipe cannot be made,
    // held() stays false and there is no child to end.
    explicit Holder(const std::function<bool()> &take)
    {
        int p[2];
        if (pipe(p) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(p[0]);
            const char ok = take() ? '1' : '0';
            (void)!write(p[1], &ok, 1);
            // The child must not return from here, or it would run the rest of the test a second
            // time. Staying alive also keeps its descriptors open.
            for (;;)
                pause();
        }
        // With the parent's write end closed, a child that dies before reporting makes the read
        // return 0 instead of blocking for good.
        close(p[1]);
        char c = 0;
        held_ = read(p[0], &c, 1) == 1 && c == '1';
        close(p[0]);
    }
    // SIGKILL leaves the child no chance to end its link in order, so the kernel alone closes its
    // descriptors. The wait makes sure it has ended before the test opens the port again.
    ~Holder()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

} // namespace

TEST(PortHolder, APortHeldElsewhereIsRefusedEvenForRoot)
{
    ASSERT_EQ(geteuid(), 0u) << "the case that matters: root opens past TIOCEXCL";
    PtyPeer peer;
    const std::string port = peer.slavePath();
    BibliotecaTelvane lib;

    struct Case {
        const char *holder;
        std::function<bool()> take;
    } cases[] = {
        {"a second copy of the link library",
         [&] { return lib.bInitNetwork(kHost, port.c_str(), 4, 250, 10, 0) == 0; }},
        {"a program holding the lock only",
         [&] {
             // The descriptor is left open on purpose: a flock lock goes away when the last
             // descriptor of that open file is closed.
             int fd = open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
             return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
         }},
        {"a program in exclusive mode only",
         [&] {
             int fd = open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
             return fd >= 0 && ioctl(fd, TIOCEXCL) == 0;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.holder);
        {
            // The inner scope ends the holder before the open that must succeed.
            Holder holder(c.take);
            ASSERT_TRUE(holder.held());
            EXPECT_EQ(lib.bInitNetwork(kHost, port.c_str(), 4, 250, 10, 0), TELVANE_SEM_RECURSOS);
            EXPECT_EQ(lib.Errors(), uint32_t(TELVANE_ERRO_ABRIR));
            EXPECT_EQ(PortError(lib.handle), EBUSY);
        }
        // The refused open left the holder's exclusive mode alone and took nothing: once the
        // holder is gone the port opens, and the reason is cleared.
        ASSERT_EQ(lib.bInitNetwork(kHost, port.c_str(), 4, 250, 10, 0), TELVANE_OK);
        EXPECT_EQ(PortError(lib.handle), 0);
        ASSERT_EQ(lib.bEndNetwork(), TELVANE_OK);
    }
}

// Here the test process itself is the holder, so it can ask about the mode through the descriptor
// it had before the refused open.
TEST(PortHolder, TheHoldersExclusiveModeSurvivesARefusal)
{
    PtyPeer peer;
    BibliotecaTelvane lib;
    const int fd = open(peer.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ioctl(fd, TIOCEXCL), 0);
    EXPECT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), TELVANE_SEM_RECURSOS);
    // Starts at 0 so that a failed query cannot look like a mode that is still set.
    int on = 0;
    EXPECT_EQ(ioctl(fd, TIOCGEXCL, &on), 0);
    EXPECT_EQ(on, 1);
    close(fd);
}

// Each path fails for a different reason: a missing name, a file that is no terminal, a directory,
// and a port without permission. The exact errno has to come through each time.
TEST(PortHolder, TheReasonOfARefusedOpen)
{
    PtyPeer peer;
    BibliotecaTelvane lib;
    const std::string arquivo = ::testing::TempDir() + "/not-a-port";
    close(open(arquivo.c_str(), O_CREAT | O_WRONLY, 0644));

    EXPECT_EQ(lib.bInitNetwork(kHost, "/dev/no-such-port", 4, 250, 10, 0), TELVANE_SEM_RECURSOS);
    EXPECT_EQ(PortError(lib.handle), ENOENT);
    EXPECT_EQ(lib.bInitNetwork(kHost, arquivo.c_str(), 4, 250, 10, 0), TELVANE_SEM_RECURSOS);
    EXPECT_EQ(PortError(lib.handle), ENOTTY) << "a plain file is no terminal";
    EXPECT_EQ(lib.bInitNetwork(kHost, "/dev/pts", 4, 250, 10, 0), TELVANE_SEM_RECURSOS);
    EXPECT_EQ(PortError(lib.handle), EISDIR);
    unlink(arquivo.c_str());

    // A port this user may not open: root-only, opened by nobody in a child process.
    ASSERT_EQ(chmod(peer.slavePath().c_str(), 0600), 0);
    ASSERT_EQ(chown(peer.slavePath().c_str(), 0, 0), 0);
    // Root rights are dropped in a child because setuid cannot be undone there, and the test
    // process must stay root. Assertions in the child would not reach the parent, so the exit code
    // carries the result.
    const pid_t filho = fork();
    if (filho == 0) {
        // Groups go first and the user last, since after setuid the process may no longer change
        // its groups.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(90);
        if (lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0) != TELVANE_SEM_RECURSOS)
            _exit(91);
        _exit(PortError(lib.handle) == EACCES ? 0 : 92);
    }
    int estado = -1;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    // A child killed by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "90 could not drop to nobody, 91 opened, 92 another reason";
}

namespace {

// Builds the lock path from the device name below /dev/, with slashes made underscores:
// "/dev/pts/3" gives "/run/lock/LCK..pts_3". The device must start with "/dev/", since that many
// characters are cut off unchecked.
std::string LockFile(const std::string &device)
{
    std::string name = device.substr(strlen("/dev/"));
    for (char &c : name)
        if (c == '/')
            c = '_';
    return "/run/lock/LCK.." + name;
}

// Writes the pid right-aligned in ten columns: 1234 becomes six spaces, the digits and a newline.
// A failed assertion here leaves only this function, not the calling test.
void WriteLock(const std::string &file, pid_t pid)
{
    FILE *f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "%10ld\n", long(pid));
    fclose(f);
}

// Returns at most the first 64 bytes, ample for an eleven-byte lock, and an empty string if the
// file cannot be opened.
std::string ReadFile(const std::string &file)
{
    std::string text;
    if (FILE *f = fopen(file.c_str(), "r")) {
        char b[64];
        size_t n = fread(b, 1, sizeof b, f);
        text.assign(b, n);
        fclose(f);
    }
    return text;
}

} // namespace

// The UUCP lock files minicom keeps: a live owner's refuses the port, a dead owner's is taken
// over, and the link keeps its own while it runs.
TEST(PortHolder, UucpLockFiles)
{
    if (access("/run/lock", W_OK) != 0)
        GTEST_SKIP() << "no lock folder to write";
    PtyPeer peer;
    BibliotecaTelvane lib;
    const std::string lock = LockFile(peer.slavePath());

    // Gives a pid whose process has ended. The wait matters: until it is reaped, a zombie still
    // occupies the pid and would look alive.
    pid_t morto = fork();
    if (morto == 0)
        _exit(0);
    waitpid(morto, nullptr, 0);

    {
        // A live owner, standing for minicom.
        const pid_t dono = [&] {
            // This child never touches the port, so the refusal can only come from the lock file
            // that names it.
            pid_t p = fork();
            if (p == 0) {
                for (;;)
                    pause();
            }
            return p;
        }();
        WriteLock(lock, dono);
        EXPECT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), TELVANE_SEM_RECURSOS);
        EXPECT_EQ(PortError(lib.handle), EBUSY);
        // stoi skips the leading spaces of the padded pid.
        EXPECT_EQ(std::stoi(ReadFile(lock)), dono) << "someone else's lock is left alone";
        kill(dono, SIGKILL);
        waitpid(dono, nullptr, 0);
    }

    // Overwrites the lock left from the live owner's case, which still names the process just
    // killed.
    WriteLock(lock, morto); // its owner is gone
    ASSERT_EQ(lib.bInitNetwork(kHost, peer.slavePath().c_str(), 4, 250, 10, 0), TELVANE_OK);
    EXPECT_EQ(ReadFile(lock),
              std::to_string(getpid()).insert(0, 10 - std::to_string(getpid()).size(), ' ') + "\n")
        << "HDB format: ten characters and a newline";
    ASSERT_EQ(lib.bEndNetwork(), TELVANE_OK);
    EXPECT_NE(access(lock.c_str(), F_OK), 0) << "removed at close";
}
