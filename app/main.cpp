#include "startup.h"

int main(int argc, char *argv[])
{
    return runNetconfig(argc, argv);
}
