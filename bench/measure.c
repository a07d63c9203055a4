/* Times whole processes, start to exit, in runs that alternate with a
 * baseline so that drifts of the machine's speed fall on both alike.
 *
 *   measure [--terminal | --file PATH] ROUNDS INPUT PROGRAM [ARG...] -- BASELINE [ARG...]
 *   measure --peak INPUT PROGRAM [ARG...]
 *
 * Each round runs both once, in an order that flips every round, each with
 * INPUT on standard input and standard output to /dev/null, or with
 * --terminal to a pseudo-terminal in its default settings, as a person at
 * the keyboard has it (drained after every run), or with --file to the file
 * PATH, emptied before every run, for an output too large to leave unread.
 * Prints the median time of each in microseconds and the median of the
 * per-round ratios PROGRAM / BASELINE. With --peak, runs PROGRAM once, its
 * output to /dev/null, and prints its peak resident memory in KB. */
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

/* The pseudo-terminal of --terminal: the master, read by us, and the
 * terminal itself, the children's standard output; -1 without it. */
static int master = -1, terminal = -1;

/* The file of --file, or NULL. */
static const char* outputFile = NULL;

/* The children's peak resident memory, in KB, from the last run. */
static long lastPeak = 0;

static void openTerminal(void) {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    const char* name = master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0 ? ptsname(master) : NULL;
    terminal = name != NULL ? open(name, O_RDWR | O_NOCTTY) : -1;
    if (terminal < 0) {
        perror("pseudo-terminal");
        exit(2);
    }
}

/* Throws away what a run wrote to the terminal, so that it never fills. */
static void drainTerminal(void) {
    char buffer[4096];
    while (read(master, buffer, sizeof buffer) > 0) {
    }
    if (errno != EAGAIN) {
        perror("reading the pseudo-terminal");
        exit(2);
    }
}

static double runOnce(char** argv, const char* input) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input, O_RDONLY, 0);
    if (terminal >= 0) {
        posix_spawn_file_actions_adddup2(&files, terminal, 1);
    } else if (outputFile != NULL) {
        posix_spawn_file_actions_addopen(&files, 1, outputFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else {
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    }
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], &files, NULL, argv, environ) != 0) {
        perror(argv[0]);
        exit(2);
    }
    int status;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    lastPeak = usage.ru_maxrss;
    clock_gettime(CLOCK_MONOTONIC, &end);
    posix_spawn_file_actions_destroy(&files);
    if (terminal >= 0) {
        drainTerminal();
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s failed\n", argv[0]);
        exit(2);
    }
    return (double)(end.tv_sec - start.tv_sec) * 1e6 + (double)(end.tv_nsec - start.tv_nsec) / 1e3;
}

static int byValue(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* values, int count) {
    qsort(values, (size_t)count, sizeof *values, byValue);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
    if (argc > 2 && strcmp(argv[1], "--peak") == 0) {
        runOnce(argv + 3, argv[2]);
        printf("%ld\n", lastPeak);
        return 0;
    }
    if (argc > 1 && strcmp(argv[1], "--terminal") == 0) {
        openTerminal();
        --argc;
        ++argv;
    } else if (argc > 2 && strcmp(argv[1], "--file") == 0) {
        outputFile = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 6) {
        fprintf(
            stderr,
            "usage: measure [--terminal | --file PATH] ROUNDS INPUT PROGRAM [ARG...] -- BASELINE [ARG...]\n"
            "       measure --peak INPUT PROGRAM [ARG...]\n");
        return 2;
    }
    const int rounds = atoi(argv[1]);
    const char* input = argv[2];
    char** program = argv + 3;
    char** baseline = NULL;
    for (int i = 3; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            argv[i] = NULL;
            baseline = argv + i + 1;
        }
    }
    if (rounds < 1 || baseline == NULL || baseline[0] == NULL) {
        fprintf(stderr, "measure: need ROUNDS >= 1 and a baseline after --\n");
        return 2;
    }
    double* times = malloc(sizeof(double) * (size_t)rounds * 3);
    double *programTimes = times, *baselineTimes = times + rounds, *ratios = times + 2 * rounds;
    for (int warmUp = 0; warmUp < 20; ++warmUp) {
        runOnce(program, input);
        runOnce(baseline, input);
    }
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            programTimes[round] = runOnce(program, input);
            baselineTimes[round] = runOnce(baseline, input);
        } else {
            baselineTimes[round] = runOnce(baseline, input);
            programTimes[round] = runOnce(program, input);
        }
        ratios[round] = programTimes[round] / baselineTimes[round];
    }
    printf("%.1f %.1f %.3f\n", median(programTimes, rounds), median(baselineTimes, rounds),
           median(ratios, rounds));
    free(times);
    return 0;
}
