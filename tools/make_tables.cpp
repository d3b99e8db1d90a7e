// Writes the three reference tables of the calculator for pure sucrose solutions at 20 °C.
//
// Row i is i/10 % sucrose by mass, w = i/1000 as a mass fraction. The density comes from the ICUMSA
// formula at 20 °C (Sugar Technologists Manual, Bubnik et al., 1995), in kg/m3:
//   rho(w) = rho_w + 385.1761 w + 135.3705 w^2 + 40.9299 w^3 - 3.9646 w^4 + 13.4853 w^5 - 17.2890 w^6
// with rho_w = 998.2031 kg/m3, water at 20 °C. Then
//   plotnost = rho / rho_w                 relative density 20/20, what a hydrometer reads (5 decimals)
//   vessah   = w * rho                     grams of sugar per litre of syrup (2 decimals)
//   voda     = 1000 (1 - w) rho / rho_w    millilitres of water at 20 °C per litre of syrup (2 decimals)
//
//   make_tables DIR           writes DIR/plotnost.txt, DIR/vessah.txt, DIR/voda.txt
//   make_tables --check DIR   exits 1 unless the files in DIR are exactly what it would write

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr int Rows = 841;
constexpr double WaterDensity = 998.2031;
// The coefficients of w^6 down to w^1, in the order Horner's scheme takes them.
constexpr std::array<double, 6> Coefficients = {-17.2890, 13.4853, -3.9646, 40.9299, 135.3705, 385.1761};

double SyrupDensity(double w)
{
    double sum = 0;
    for (const double coefficient : Coefficients)
        sum = (sum + coefficient) * w; // ((((a6 w + a5) w + a4) w ...) w
    return WaterDensity + sum;
}

std::string Fixed(double value, int decimals)
{
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return {buffer.data(), result.ptr};
}

struct TableTexts {
    std::string plotnost, vessah, voda;
};

TableTexts MakeTables()
{
    TableTexts texts;
    for (int i = 0; i < Rows; ++i) {
        const double w = i / 1000.0;
        const double rho = SyrupDensity(w);
        texts.plotnost += Fixed(rho / WaterDensity, 5) + '\n';
        texts.vessah += Fixed(w * rho, 2) + '\n';
        texts.voda += Fixed(1000 * (1 - w) * rho / WaterDensity, 2) + '\n';
    }
    return texts;
}

std::string ReadWhole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

bool WriteWhole(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (!(argc == 2 || check)) {
        std::cerr << "usage: make_tables [--check] DIR\n";
        return 2;
    }
    const std::string dir = argv[argc - 1];
    const TableTexts texts = MakeTables();
    const std::array<std::pair<const char *, const std::string *>, 3> files = {
        {{"plotnost.txt", &texts.plotnost}, {"vessah.txt", &texts.vessah}, {"voda.txt", &texts.voda}}};
    int status = 0;
    for (const auto &[name, text] : files) {
        const std::string path = dir + "/" + name;
        if (check) {
            if (ReadWhole(path) != *text) {
                std::cerr << path << " differs from what make_tables writes\n";
                status = 1;
            }
        } else if (!WriteWhole(path, *text)) {
            std::cerr << "cannot write " << path << '\n';
            status = 1;
        }
    }
    return status;
}
