/*
 * Screen scaling is set first, because runNetconfig then creates the application object.
 */
#include "startup.h"

int main(int argc, char *argv[])
{
    setUpScreenScaling();
    return runNetconfig(argc, argv);
}
