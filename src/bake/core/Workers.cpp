/*
 * Runs numbered tasks in forked child processes, a limited number at once, and collects their
 * texts in the order of the tasks. Each child inherits the parent's memory, writes its answer to a
 * temporary file opened before the fork, and tells success or failure by its exit code. The parent
 * reads the file once the child has ended.
 */
#include "bake/core/Workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <system_error>

namespace {

constexpr int exitThrew = 70;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

struct Worker {
    size_t index;
    std::unique_ptr<FILE, FileCloser> answer;  // a file, since a pipe would fill up and stall the worker
};

[[noreturn]] void RunTask(const std::function<std::string(size_t)>& task, const Worker& worker) {
    std::string text;
    int code = EXIT_SUCCESS;
    try {
        text = task(worker.index);
    } catch (const std::exception& error) {
        text = error.what();
        code = exitThrew;
    }
    // Flushed by hand, as _exit below does not write out buffers. An answer cut short must not
    // pass for a whole one, hence the failing code.
    if (std::fwrite(text.data(), 1, text.size(), worker.answer.get()) != text.size() || std::fflush(nullptr) != 0)
        code = EXIT_FAILURE;
    _exit(code);  // the statics belong to the parent
}

WorkerAnswer AnswerOf(const Worker& worker, int status) {
    if (WIFSIGNALED(status)) return {.failure = fmt::format("crashed: {}", strsignal(WTERMSIG(status)))};
    // The parent shares the file position with the child, so it has to go to the end for the size
    // and back to the start to read.
    std::fseek(worker.answer.get(), 0, SEEK_END);
    std::string text(std::ftell(worker.answer.get()), '\0');
    std::rewind(worker.answer.get());
    text.resize(std::fread(text.data(), 1, text.size(), worker.answer.get()));
    if (WEXITSTATUS(status) == EXIT_SUCCESS) return {.text = text};
    return {.failure = text.empty() ? fmt::format("ended with code {}", WEXITSTATUS(status)) : text};
}

}  // namespace

std::vector<WorkerAnswer> RunInWorkers(size_t count, int atOnce, const std::function<std::string(size_t)>& task) {
    std::vector<WorkerAnswer> answers(count);
    std::map<pid_t, Worker> running;
    for (size_t next = 0; next < count || !running.empty();) {
        // Free places are filled before waiting. The limit must be at least 1, or wait would find
        // no child and throw.
        if (next < count && std::ssize(running) < atOnce) {
            Worker worker{next++, std::unique_ptr<FILE, FileCloser>(std::tmpfile())};
            // Otherwise text still in a buffer would be copied into the child and come out twice.
            std::fflush(nullptr);
            const pid_t process = worker.answer ? fork() : -1;
            if (process < 0) throw std::system_error(errno, std::generic_category(), "cannot start a worker");
            if (process == 0) RunTask(task, worker);
            running.emplace(process, std::move(worker));
            continue;
        }
        int status = 0;
        const pid_t ended = wait(&status);
        if (ended < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "lost a worker");
        // An interrupted wait gives -1, which matches no worker, so the loop just goes round
        // again.
        if (const auto worker = running.extract(ended))
            answers[worker.mapped().index] = AnswerOf(worker.mapped(), status);
    }
    return answers;
}
