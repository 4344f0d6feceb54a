/*
 * Checks per-thread storage of core objects: GetFeatureDictionaryInstance gives each thread its
 * own dictionary, counted as a live object and freed when its thread ends. ReleaseAll frees every
 * object and refuses new ones afterwards.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "pdcore/datamodel/datamodeldll/coredllperthreadstorage/CoreDllPerThreadStorage.h"
#include "pdcore/datamodel/dictionaries/FeatureDictionary.h"

using namespace pdcore;

TEST(CoreDllPerThreadStorageTest, EachThreadHasItsOwnDictionariesFreedWhenItEnds) {
    FeatureDictionary* mine = &GetFeatureDictionaryInstance();
    EXPECT_EQ(mine, &GetFeatureDictionaryInstance());
    // Baseline count, since other tests may have left objects alive on this thread.
    const std::size_t before = CoreDllPerThreadStorage::GetNumberOfLiveObjects();
    FeatureDictionary* theirs = nullptr;
    std::size_t whileAlive = 0;
    std::thread other([&] {
        theirs = &GetFeatureDictionaryInstance();
        whileAlive = CoreDllPerThreadStorage::GetNumberOfLiveObjects();
    });
    // Joining before reading makes the values the thread wrote through its reference captures
    // visible here.
    other.join();
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(whileAlive, before + 1);
    // The other thread's dictionary was freed when that thread ended.
    EXPECT_EQ(CoreDllPerThreadStorage::GetNumberOfLiveObjects(), before);
}

TEST(CoreDllPerThreadStorageTest, UnloadingFreesEverythingAndRefusesNewObjects) {
    // Unloading is final for the process, so it happens in a child.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        GetFeatureDictionaryInstance();
        CoreDllPerThreadStorage::ReleaseAll();
        const bool emptied = CoreDllPerThreadStorage::GetNumberOfLiveObjects() == 0;
        const bool refused = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectPtr() == nullptr;
        // _exit skips the child's exit handlers and test teardown; the exit code carries the
        // result to the parent.
        _exit(emptied && refused ? 0 : 1);
    }
    int status = 0;
    // The parent reads the child's exit code as the test result.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
