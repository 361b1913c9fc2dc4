/*
 * Puts the schema's steps in one ordered list, each paired with the version it brings a database
 * to. A step is a function from the driver to the statements to run, so the list holds only
 * function pointers and no SQL is put together until a step is asked for its statements. The tests
 * take the last entry's version as the current one, and hand the list, or the front of it, to
 * applySteps.
 */
#include "schema/Steps.h"

namespace schema {

namespace steps {
// A new step needs its declaration here as well as its row in the list; a name that has no
// matching definition fails at link time.
std::vector<Statement> step002(db::Driver driver);
std::vector<Statement> step003(db::Driver driver);
std::vector<Statement> step004(db::Driver driver);
std::vector<Statement> step005(db::Driver driver);
std::vector<Statement> step006(db::Driver driver);
std::vector<Statement> step007(db::Driver driver);
std::vector<Statement> step008(db::Driver driver);
std::vector<Statement> step009(db::Driver driver);
std::vector<Statement> step010(db::Driver driver);
std::vector<Statement> step011(db::Driver driver);
std::vector<Statement> step012(db::Driver driver);
std::vector<Statement> step013(db::Driver driver);
std::vector<Statement> step014(db::Driver driver);
std::vector<Statement> step015(db::Driver driver);
std::vector<Statement> step016(db::Driver driver);
std::vector<Statement> step017(db::Driver driver);
std::vector<Statement> step018(db::Driver driver);
std::vector<Statement> step019(db::Driver driver);
std::vector<Statement> step020(db::Driver driver);
std::vector<Statement> step021(db::Driver driver);
std::vector<Statement> step022(db::Driver driver);
std::vector<Statement> step023(db::Driver driver);
std::vector<Statement> step024(db::Driver driver);
std::vector<Statement> step025(db::Driver driver);
std::vector<Statement> step026(db::Driver driver);
std::vector<Statement> step027(db::Driver driver);
std::vector<Statement> step028(db::Driver driver);
std::vector<Statement> step029(db::Driver driver);
std::vector<Statement> step030(db::Driver driver);
std::vector<Statement> step031(db::Driver driver);
std::vector<Statement> step032(db::Driver driver);
std::vector<Statement> step033(db::Driver driver);
std::vector<Statement> step034(db::Driver driver);
} // namespace steps

// The list is made on the first call, once even if threads race for it, and is then shared by
// reference. A step's number is what a book records as taken, so renumbering or moving an old row
// would make existing books skip a step or take the wrong one.
const std::vector<Step>& allSteps() {
    // Append new steps at the end; versions rise by one.
    static const std::vector<Step> list{
        {1, &steps::step001},
        {2, &steps::step002},
        {3, &steps::step003},
        {4, &steps::step004},
        {5, &steps::step005},
        {6, &steps::step006},
        {7, &steps::step007},
        {8, &steps::step008},
        {9, &steps::step009},
        {10, &steps::step010},
        {11, &steps::step011},
        {12, &steps::step012},
        {13, &steps::step013},
        {14, &steps::step014},
        {15, &steps::step015},
        {16, &steps::step016},
        {17, &steps::step017},
        {18, &steps::step018},
        {19, &steps::step019},
        {20, &steps::step020},
        {21, &steps::step021},
        {22, &steps::step022},
        {23, &steps::step023},
        {24, &steps::step024},
        {25, &steps::step025},
        {26, &steps::step026},
        {27, &steps::step027},
        {28, &steps::step028},
        {29, &steps::step029},
        {30, &steps::step030},
        {31, &steps::step031},
        {32, &steps::step032},
        {33, &steps::step033},
        {34, &steps::step034},
    };
    return list;
}

} // namespace schema
