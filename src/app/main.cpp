/*
 * Turns the command line into options for app::run, whose result becomes the exit code; text
 * instead of options is either the usage (exit 0) or an error (exit 2).
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "runtime/options.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = rt::parseOptions(args);
    if (auto* msg = std::get_if<std::string>(&parsed)) {
        if (msg->rfind("usage:", 0) == 0) {
            std::cout << *msg;
            return 0;
        }
        std::cerr << "valdrun: " << *msg << "\n" << rt::usageText();
        return 2;
    }
    return app::run(std::get<rt::Options>(parsed), std::cerr);
}
