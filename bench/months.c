/* The data of 400 months through lich.h, natively: the same months, in the
 * same order, as bench/months.mjs asks the web page's module for.
 *
 *   months ROUNDS    prints the median time of a round in microseconds
 */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "lich.h"

static int byTime(const void* first, const void* second) {
    const double a = *(const double*)first, b = *(const double*)second;
    return (a > b) - (a < b);
}

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? atoi(argv[1]) : 200;
    double* times = calloc((size_t)rounds, sizeof *times);
    long check = 0;
    for (int round = 0; round < rounds; ++round) {
        struct timespec start, end;
        clock_gettime(CLOCK_MONOTONIC, &start);
        for (int at = 0; at < 400; ++at) {
            lich_month month;
            if (lich_solar_month(1800 + at, at % 12 + 1, at % 3, &month) == LICH_OK) {
                check += month.days[at % 28].lunar.day;
            }
        }
        clock_gettime(CLOCK_MONOTONIC, &end);
        times[round] =
            (double)(end.tv_sec - start.tv_sec) * 1e6 + (double)(end.tv_nsec - start.tv_nsec) / 1e3;
    }
    qsort(times, (size_t)rounds, sizeof *times, byTime);
    printf("%.1f %ld\n", times[rounds / 2], check);
    free(times);
    return 0;
}
