#include <cstdio>

int main()
{
    std::puts("fortydays");
    return 0;
}
