/* Tet of 1968 in the three calendars, through lich.h. */
#include <lich/lich.h>
#include <stdio.h>

int main(void) {
    /* The loop's calendar value indexes this array, so the labels must stand in the order of the
       values from LICH_TODAYS_RULE to LICH_SOUTH. */
    static const char* const calendars[] = {"today's rule", "the North then", "the South then"};
    for (int calendar = LICH_TODAYS_RULE; calendar <= LICH_SOUTH; ++calendar) {
        const lich_lunar tet = {1968, 1, 1, 0};
        lich_solar day;
        char name[LICH_NAME_MAX];
        /* Either call failing ends the run with exit status 1. */
        if (lich_solar_date(&tet, calendar, &day) != LICH_OK ||
            lich_name(LICH_FESTIVAL_NAME, 0, LICH_VIETNAMESE, name, sizeof name) != LICH_OK) {
            return 1;
        }
        printf("%s: %d/%d/%d\n", calendars[calendar], day.day, day.month, day.year);
    }
    return 0;
}
