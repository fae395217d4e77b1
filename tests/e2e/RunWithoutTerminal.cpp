/*
 * The argument and environment arrays are built before the fork; the child then leaves the
 * session, enters the folder and becomes the program, while the caller blocks until it ends.
 */
#include "tests/e2e/RunWithoutTerminal.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs program in folder without a controlling terminal; returns its exit status.
int RunWithoutTerminal(const std::string& program, const std::string& folder,
                       std::vector<std::string> arguments,
                       const std::vector<std::string>& environment) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A copy, because execve takes pointers to non-const characters; it has to outlive envp, which
    // points into it.
    std::vector<std::string> entries = environment;
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    pid_t child = fork();
    if (child == 0) {
        setsid(); // no controlling terminal
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        // Runs after chdir, so a relative program path is looked up from folder.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
