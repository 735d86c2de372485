#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/ObjectRegistry.h"

namespace {

// Each test uses fresh kinds so that registries do not carry state between tests.
template <int N>
struct Kind {
    static ObjectRegistry<Kind>& Registry() {
        static ObjectRegistry<Kind> r;
        return r;
    }
    int _Id;
    Kind() { _Id = Registry().Add(this); }
    ~Kind() { Registry().Remove(_Id); }
};

}  // namespace

TEST(ObjectRegistry, IdsAreProgramWideAcrossKinds) {
    Kind<1>* a = new Kind<1>;
    Kind<2> b;
    EXPECT_EQ(b._Id, a->_Id + 1);
    EXPECT_EQ(Kind<2>::Registry().TableSize(), static_cast<size_t>(b._Id) + 1);
    EXPECT_EQ(Kind<2>::Registry().Get(a->_Id), nullptr);  // another kind's id finds nothing
    const int aId = a->_Id;
    delete a;
    Kind<2> c;  // a released id of kind 1 is never given to kind 2
    EXPECT_EQ(c._Id, b._Id + 1);
    Kind<1> d;  // ... but comes back to kind 1
    EXPECT_EQ(d._Id, aId);
}

TEST(ObjectRegistry, ReleasedIdsAreReusedLastReleasedFirst) {
    std::vector<Kind<3>*> objs;
    for (int i = 0; i < 4; ++i)
        objs.push_back(new Kind<3>);
    const int first = objs[0]->_Id, third = objs[2]->_Id;
    const size_t len = Kind<3>::Registry().TableSize();
    delete objs[0];
    delete objs[2];
    EXPECT_EQ(Kind<3>::Registry().TableSize(), len);  // the table never shrinks
    Kind<3> x, y;
    EXPECT_EQ(x._Id, third);
    EXPECT_EQ(y._Id, first);
    delete objs[1];
    delete objs[3];
}

TEST(ObjectRegistry, GetAndGetAll) {
    Kind<4> a;
    Kind<4>* b = new Kind<4>;
    Kind<4> c;
    const int bId = b->_Id;
    const auto& reg = Kind<4>::Registry();
    EXPECT_EQ(reg.Get(a._Id), &a);
    delete b;
    for (int bad : {-1, static_cast<int>(reg.TableSize()), bId})
        EXPECT_EQ(reg.Get(bad), nullptr) << bad;
    EXPECT_EQ(reg.GetAll(), (std::vector<Kind<4>*>{&a, &c}));
}

TEST(ObjectRegistry, RemovingTwiceDoesNotDuplicateAFreeId) {
    auto& reg = Kind<5>::Registry();
    Kind<5> probe;
    int id = reg.Add(&probe);
    reg.Remove(id);
    reg.Remove(id);
    Kind<5> x, y;
    EXPECT_NE(x._Id, y._Id);
}

TEST(ObjectRegistry, ConcurrentAddAndRemoveGiveUniqueIds) {
    std::vector<std::thread> threads;
    std::vector<std::vector<int>> ids(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                Kind<6>* k = new Kind<6>;
                Kind<7> other;
                ids[t].push_back(k->_Id);
                if (i % 2)
                    delete k;
            }
        });
    for (auto& th : threads)
        th.join();
    auto live = Kind<6>::Registry().GetAll();
    EXPECT_EQ(live.size(), 4u * 250u);
    for (auto* k : live)
        delete k;
}

// Get takes no lock: readers keep finding what they look up while another thread adds
// enough objects to make the id table grow several times, and removes some again.
TEST(ObjectRegistry, GetWhileTheTableGrows) {
    Kind<9> first;
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            while (!done.load()) {
                if (Kind<9>::Registry().Get(first._Id) != &first)
                    ++wrong;
                Kind<9>::Registry().Get(first._Id + 1000);  // appears and goes meanwhile
            }
        });
    std::vector<std::unique_ptr<Kind<9>>> made;
    for (int i = 0; i < 5000; ++i) {
        made.emplace_back(new Kind<9>);
        if (i % 3 == 0)
            made.pop_back();
    }
    done = true;
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(Kind<9>::Registry().Get(made.back()->_Id), made.back().get());
    EXPECT_EQ(Kind<9>::Registry().Get(static_cast<int>(Kind<9>::Registry().TableSize())), nullptr);
}
