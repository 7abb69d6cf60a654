/* Whole-process times side by side: every command of a list is started RUNS times, the
 * commands in turn (A B C A B C ...), so that a machine whose speed drifts slows them all
 * alike; one round before them is not counted. Each run is timed from just before the
 * process is started to just after it has been reaped, its start-up and set-up included;
 * its processor time and its peak memory are the system's accounting of the finished child.
 *
 * Prints for each command the median, fastest and slowest wall time, the median processor
 * time, the largest peak memory and the exit code of its last run, then its median as a
 * ratio to the first command's (the floor) and to the REFERENCE-th command's.
 *
 * Usage: process_times RUNS REFERENCE COMMANDS_FILE
 * Each line of COMMANDS_FILE is a label, a tab, and the command's words separated by
 * blanks (no quoting); the commands read an empty input and their output is discarded.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { MaxCommands = 32, MaxWords = 64, MaxRuns = 1000 };

struct Command {
    char label[256];
    char* words[MaxWords + 1];
    double wall[MaxRuns];
    double processor[MaxRuns];
    long peakKiB;
    int exitCode;
};

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int ascending(const void* a, const void* b) {
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* values, int count) {
    qsort(values, (size_t)count, sizeof *values, ascending);
    return count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

/* One run of `command`; records its figures at `run` unless that is negative. */
static int runOnce(struct Command* command, int run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double start = now();
    pid_t child;
    const int failed =
        posix_spawnp(&child, command->words[0], &actions, NULL, command->words, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        fprintf(stderr, "process_times: cannot start %s: %s\n", command->words[0],
                strerror(failed));
        return -1;
    }
    int status = 0;
    struct rusage usage;
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            perror("process_times: wait4");
            return -1;
        }
    }
    const double end = now();
    if (run >= 0) {
        command->wall[run] = end - start;
        command->processor[run] = (double)usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                                  (double)usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
        if (usage.ru_maxrss > command->peakKiB) {
            command->peakKiB = usage.ru_maxrss;
        }
    }
    command->exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return 0;
}

/* Splits "label\tword word ..." into the command; false for a line without a tab. */
static int readCommand(char* line, struct Command* command) {
    line[strcspn(line, "\n")] = '\0';
    char* tab = strchr(line, '\t');
    if (tab == NULL) {
        return 0;
    }
    *tab = '\0';
    const size_t length =
        strlen(line) < sizeof command->label ? strlen(line) : sizeof command->label - 1;
    memcpy(command->label, line, length);
    command->label[length] = '\0';
    int count = 0;
    for (char* word = strtok(tab + 1, " "); word != NULL && count < MaxWords;
         word = strtok(NULL, " ")) {
        command->words[count++] = strdup(word);
    }
    command->words[count] = NULL;
    return count > 0;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: process_times RUNS REFERENCE COMMANDS_FILE\n");
        return 2;
    }
    const int runs = atoi(argv[1]);
    const int reference = atoi(argv[2]) - 1;
    FILE* list = fopen(argv[3], "r");
    if (runs < 1 || runs > MaxRuns || list == NULL) {
        fprintf(stderr, "process_times: need 1 to %d runs and a readable list\n", MaxRuns);
        return 2;
    }
    static struct Command commands[MaxCommands];
    int count = 0;
    char line[4096];
    while (count < MaxCommands && fgets(line, sizeof line, list) != NULL) {
        if (readCommand(line, &commands[count])) {
            ++count;
        }
    }
    fclose(list);
    if (count == 0 || reference < 0 || reference >= count) {
        fprintf(stderr, "process_times: no commands, or no command %d\n", reference + 1);
        return 2;
    }
    for (int run = -1; run < runs; ++run) {
        for (int i = 0; i < count; ++i) {
            if (runOnce(&commands[i], run) != 0) {
                return 1;
            }
        }
    }
    double medians[MaxCommands];
    double fastest[MaxCommands];
    double slowest[MaxCommands];
    double processor[MaxCommands];
    for (int i = 0; i < count; ++i) {
        medians[i] = median(commands[i].wall, runs);
        fastest[i] = commands[i].wall[0];
        slowest[i] = commands[i].wall[runs - 1];
        processor[i] = median(commands[i].processor, runs);
    }
    printf("%-44s %8s %8s %8s %8s %9s %4s %8s %8s\n", "whole process (median of runs)", "wall ms",
           "min", "max", "cpu ms", "peak MiB", "exit", "x floor", "x ref");
    for (int i = 0; i < count; ++i) {
        printf("%-44s %8.2f %8.2f %8.2f %8.2f %9.1f %4d %8.2f %8.2f\n", commands[i].label,
               medians[i] * 1e3, fastest[i] * 1e3, slowest[i] * 1e3, processor[i] * 1e3,
               (double)commands[i].peakKiB / 1024, commands[i].exitCode, medians[i] / medians[0],
               medians[i] / medians[reference]);
    }
    printf("(%d runs each, in turn; x floor: to \"%s\"; x ref: to \"%s\")\n", runs,
           commands[0].label, commands[reference].label);
    return 0;
}
