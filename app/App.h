// The whole app behind main: parse the command line, set up the log, run the command.
#pragma once

#include <string>
#include <vector>

/// Runs argv[1..] as the vellamoor executable does: help, version and usage errors are printed
/// (help and version on standard output, errors on standard error) and end it with 0 or 2; a
/// command's log lines go to standard error and its results to standard output. Returns the exit
/// code: 0 done, 1 failed, 2 a usage error.
int runApp(const std::vector<std::string>& args);
