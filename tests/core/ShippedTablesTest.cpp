// The tables that ship in txt/: sucrose in water at 20 °C.

#include "core/tables/ReferenceTables.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

class ShippedTablesTest : public testing::Test {
protected:
    void SetUp() override { LoadReferenceTables(tables, ",", TARVEL_SOURCE_DIR); }
    ReferenceTables tables;
};

TEST_F(ShippedTablesTest, PureWater)
{
    EXPECT_EQ(tables.plotnost[0], 1);
    EXPECT_EQ(tables.vessah[0], 0);
    EXPECT_EQ(tables.voda[0], 1000);
}

TEST_F(ShippedTablesTest, PublishedSucroseValues)
{
    EXPECT_NEAR(tables.plotnost[200], 1.0829, 0.00005); // 20 % sucrose, relative density 20/20
    EXPECT_NEAR(tables.vessah[200], 216.2, 0.05);       // and its sugar per litre
    EXPECT_NEAR(tables.plotnost[StandardIndex], 1.06798, 0.00001);
    EXPECT_NEAR(tables.vessah[StandardIndex], 176.97, 0.01);
    EXPECT_NEAR(tables.plotnost[840], 1.4417, 0.0001);
}

TEST_F(ShippedTablesTest, SugarAndWaterMakeTheSyrup)
{
    // A litre of syrup weighs its sugar plus its water (water at 0.9982031 g/ml).
    for (std::size_t i = 0; i < tables.plotnost.size(); ++i) {
        const double litreMass = tables.plotnost[i] * 998.2031;
        EXPECT_NEAR(tables.vessah[i] + tables.voda[i] * 0.9982031, litreMass, 0.05) << i;
    }
}

TEST_F(ShippedTablesTest, DensityAndSugarRiseWithTheContent)
{
    // The lookup finds the content only where the density rises with the index.
    for (std::size_t i = 1; i < tables.plotnost.size(); ++i) {
        EXPECT_GT(tables.plotnost[i], tables.plotnost[i - 1]) << i;
        EXPECT_GT(tables.vessah[i], tables.vessah[i - 1]) << i;
    }
}

} // namespace
} // namespace tarvel
