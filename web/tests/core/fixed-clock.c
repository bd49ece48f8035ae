// For the parity of formulas with rn: the engine seeds the generator from
// the clock when it compiles rn, so tolvane-ga runs under this preload with
// the clock stopped at 1 s, as the test stops the browser core's clock.
#define _GNU_SOURCE
#include <time.h>
int clock_gettime(clockid_t clock, struct timespec* t) {
    (void)clock;
    t->tv_sec = 1;
    t->tv_nsec = 0;
    return 0;
}
