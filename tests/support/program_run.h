// The real program as a process of its own: started headless on a data
// folder with its output in a file, waited for, or killed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// `args` after the program's path; stdout and stderr both go to `output`.
// `wrapper` runs the program (as "prlimit --fsize=0 --" does). -1 when it
// cannot be started.
inline pid_t SpawnProgram(const std::vector<std::string>& args, const std::string& output,
                          const std::vector<std::string>& wrapper = {}) {
  std::vector<std::string> all = wrapper;
  all.push_back(FIRESTATION_BINARY);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// The wait status (WIFEXITED, WEXITSTATUS, ...).
inline int WaitProgram(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}
