#pragma once

#include <functional>
#include <string>
#include <vector>

/// Runs programs on the author's machine and waits for them. Every operation returns the program's exit code, and
/// throws `std::system_error` when it cannot be started.
///
/// Only `ShellExecute` and `CMD`, whose job is to run a command line, involve a shell. Paths are never interpreted.
class Cmd {
public:
    /// The program, then its arguments.
    using CommandLine = std::vector<std::string>;
    using Runner = std::function<int(const CommandLine&)>;

    /// Puts something else in the place of real processes; an empty runner brings those back.
    static void SetRunner(Runner runner);
    static int Run(const CommandLine& line);

    static int ShellExecute(const std::string& excutable, const std::string& option);
    static int CMD(const std::string& option);
    static int Copy(const std::string& source, const std::string& target);
    static int Del(const std::string& fileNamePath);
    /// Opens the file in the desktop's editor.
    static int NotePad(const std::string& path);
    static int Shutdown(int sec);
};

/// The version-control steps around authored files. A depot folder comes with its closing separator.
class P4 {
public:
    static int Add(const std::string& strAddFilePath);
    static int Sync(const std::string& strP4Path, const std::string& strFilename);
    static int Open(const std::string& strP4Path, const std::string& strFilename);
    static int Submit(const std::string& desc, const std::string& strP4Path, const std::string& strFilename);
    /// Only if the file is unchanged.
    static int Revert(const std::string& strP4Path, const std::string& strFilename);
    static int Delete(const std::string& strP4FileNamePath);
};
