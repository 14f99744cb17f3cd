// Inheritance and virtual functions: a Shape base class with Circle,
// Rectangle, Square and Triangle, kept in a vector of unique_ptr and
// processed through the base class interface.
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// Defines the interface through which main handles different shapes without knowing their types.
// Each concrete shape stores its dimensions and overrides the measurements, and main owns the
// objects through base pointers, printing and totalling them by virtual calls. A second pass uses
// the runtime type to count rectangles.
class Shape {
public:
    // The virtual destructor lets unique_ptr<Shape> destroy a derived object correctly through the
    // base pointer.
    virtual ~Shape() = default;
    virtual double area() const = 0;
    virtual double perimeter() const = 0;
    virtual std::string name() const { return "shape"; }
};

class Circle : public Shape {
    double r;

public:
    explicit Circle(double radius) : r(radius) {}
    double area() const override { return 3.14159265358979 * r * r; }
    double perimeter() const override { return 2 * 3.14159265358979 * r; }
    std::string name() const override { return "circle"; }
};

class Rectangle : public Shape {
protected:
    double w, h;

public:
    Rectangle(double width, double height) : w(width), h(height) {}
    double area() const override { return w * h; }
    double perimeter() const override { return 2 * (w + h); }
    std::string name() const override { return "rectangle"; }
};

// Passes equal sides to Rectangle and inherits its formulas, so side 2.5 gives area 6.25 and
// perimeter 10.
class Square : public Rectangle {
public:
    explicit Square(double side) : Rectangle(side, side) {}
    std::string name() const override { return "square"; }
};

class Triangle : public Shape {
    double a, b, c;

public:
    Triangle(double x, double y, double z) : a(x), b(y), c(z) {}
    double perimeter() const override { return a + b + c; }
    double area() const override {
        // For sides 3, 4, 5, s is 6 and the area is sqrt(6 * 3 * 2 * 1) = 6.
        double s = perimeter() / 2;  // Heron's formula
        return std::sqrt(s * (s - a) * (s - b) * (s - c));
    }
    std::string name() const override { return "triangle"; }
};

int main() {
    std::vector<std::unique_ptr<Shape>> shapes;
    shapes.push_back(std::make_unique<Circle>(1.5));
    shapes.push_back(std::make_unique<Rectangle>(3, 4.5));
    shapes.push_back(std::make_unique<Square>(2.5));
    shapes.push_back(std::make_unique<Triangle>(3, 4, 5));
    shapes.push_back(std::make_unique<Circle>(0.5));
    shapes.push_back(std::make_unique<Triangle>(6, 6, 6));
    // These settings persist for later output, while setw covers only the next item and so is
    // repeated.
    std::cout << std::fixed << std::setprecision(3);
    double totalArea = 0;
    // Null marks that no shape has been seen yet. The pointer does not own its shape, so it must
    // not outlive the vector's element.
    const Shape* biggest = nullptr;
    for (const auto& s : shapes) {
        std::cout << std::setw(10) << s->name() << "  area " << std::setw(8) << s->area()
                  << "  perimeter " << std::setw(8) << s->perimeter() << "\n";
        totalArea += s->area();
        if (biggest == nullptr || s->area() > biggest->area()) biggest = s.get();
    }
    std::cout << "total area " << totalArea << ", biggest is the " << biggest->name() << "\n";
    int rectangles = 0;
    for (const auto& s : shapes) {
        // The cast yields null for circles and triangles; the rectangle and the square pass,
        // giving 2.
        if (dynamic_cast<const Rectangle*>(s.get()) != nullptr) rectangles++;
    }
    std::cout << rectangles << " shapes are rectangles (squares count too)\n";
    return 0;
}
