// An outside program that uses nothing but the installed package.
#include <pdcore/pdcore.h>

#include <cstdio>

int main() {
    const pdcore::CKString name("Media-Size");
    if (name.CompareNoCase("media-size") != 0) return 1;
    std::printf("consumer: pdcore %s\n", pdcore::GetLibraryVersion());
    return 0;
}
