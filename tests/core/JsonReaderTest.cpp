/*
 * Drives JsonReader with small records made for the purpose and checks both what it loads and what
 * it refuses. Each record has a ReadJson overload that names its fields, and further overloads
 * give enum names, type tags and the families of polymorphic types. Load() and ErrorOf() run a
 * text through a fresh reader and give back the Basket or the error message. The refusals are a
 * table of cases run by one parameterised test. The last test loads through FileUtils and
 * in-memory resources.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/FileUtils.h"
#include "core/JsonReader.h"
#include "engine/Resources.h"

// The reader is generic: these records exist only here, and read the way the game's do.
namespace ReaderFixture {

using Tavrel::Core::EnumDescription;
using Tavrel::Core::EnumEntry;
using Tavrel::Core::JsonReader;
using Tavrel::Core::JsonSubtypes;

// The gap between 1 and 5 is used by the tests: 2 is an integer that no entry lists, so it must be
// refused.
enum class Fruit : std::int32_t { Apple = 0, Pear = 1, Plum = 5 };
// The names appear in this order in the message that lists the accepted values.
inline constexpr EnumEntry kFruit[] = {{"Apple", 0}, {"Pear", 1}, {"Plum", 5}};
// The pointer is never read, it only selects the overload. Overloads like this one must stay in
// the namespace of their type, because the reader's templates find them through their argument.
constexpr EnumDescription DescribeEnum(const Fruit*) { return {"Fruit", kFruit}; }

// A family with a concrete base that untagged and null elements are read as (like cells).
struct Shape {
    // Elements are owned as unique_ptr<Shape>, so deleting a Circle or a Square needs a virtual
    // destructor. It also lets the tests ask for the real type with typeid and dynamic_cast.
    virtual ~Shape() = default;
    int layer = 0;
};
struct Circle : Shape {
    int radius = 0;
};
struct Square : Shape {
    int side = 0;
};
// These names are the exact texts that "$type" must hold. The messages use only the last part, as
// in "expected a Shape".
constexpr std::string_view JsonTypeName(const Shape*) { return "Test.Shapes.Shape"; }
constexpr std::string_view JsonTypeName(const Circle*) { return "Test.Shapes.Circle"; }
constexpr std::string_view JsonTypeName(const Square*) { return "Test.Shapes.Square"; }
void ReadJson(JsonReader& r, Shape& s) { r.Field("layer", s.layer); }
void ReadJson(JsonReader& r, Circle& s) {
    // The cast picks the Shape overload, which reads the fields of the base. Without it the call
    // would choose this same function again and never end.
    ReadJson(r, static_cast<Shape&>(s));
    r.Field("radius", s.radius);
}
void ReadJson(JsonReader& r, Square& s) {
    ReadJson(r, static_cast<Shape&>(s));
    r.Field("side", s.side);
}

// A family with an abstract base: every element must name its kind (like goals).
struct Animal {
    // No member is pure virtual, so C++ would allow a plain Animal. It is refused because its
    // family is marked baseIsAbstract and does not list it as a kind.
    virtual ~Animal() = default;
};
struct Cat : Animal {
    // Not zero, so a Cat whose element has no "lives" key can be told from one that was cleared.
    int lives = 9;
};
struct Dog : Animal {
    bool good = true;
};
constexpr std::string_view JsonTypeName(const Animal*) { return "Test.Pets.Animal"; }
constexpr std::string_view JsonTypeName(const Cat*) { return "Test.Pets.Cat"; }
constexpr std::string_view JsonTypeName(const Dog*) { return "Test.Pets.Dog"; }
void ReadJson(JsonReader& r, Cat& c) { r.Field("lives", c.lives); }
void ReadJson(JsonReader& r, Dog& d) { r.Field("good", d.good); }

// The order of the kinds matters. Kind 0, which untagged shapes are read as, must stay Shape, and
// the messages list the kinds in this order.
struct Families {
    JsonSubtypes<Shape> shapes{"Test.Shapes.Shape",
                               {JsonSubtypes<Shape>::Of<Shape>(), JsonSubtypes<Shape>::Of<Circle>(),
                                JsonSubtypes<Shape>::Of<Square>()},
                               {.baseIsAbstract = false, .untaggedKind = 0, .nullIsUntagged = true}};
    JsonSubtypes<Animal> animals{"Test.Pets.Animal",
                                 {JsonSubtypes<Animal>::Of<Cat>(), JsonSubtypes<Animal>::Of<Dog>()},
                                 {.baseIsAbstract = true}};
};
// Both families are built together on the first call and live until the program ends, so the
// references handed out below stay valid.
const Families& TheFamilies() {
    static const Families families;
    return families;
}
// Leads from the element type of a list to its family, so the reader knows which tags fit there.
const JsonSubtypes<Shape>& JsonSubtypesOf(const Shape*) { return TheFamilies().shapes; }
const JsonSubtypes<Animal>& JsonSubtypesOf(const Animal*) { return TheFamilies().animals; }

// Has no JsonTypeName on purpose of the cases below: an Item that carries a "$type" must be
// refused.
struct Item {
    int weight = 0;
};
void ReadJson(JsonReader& r, Item& i) { r.Field("weight", i.weight); }

// Several initial values differ from zero or empty, so a test can tell a field that was left alone
// from one that was reset.
struct Basket {
    int count = 7;
    bool open = false;
    std::string label = "none";
    Fruit fruit = Fruit::Apple;
    std::vector<int> sizes;
    std::vector<Fruit> fruits;
    // Starts with two entries, so the tests can see that reading a dictionary replaces and adds
    // entries without clearing the others.
    std::map<Fruit, int> stock{{Fruit::Apple, 1}, {Fruit::Pear, 1}};
    std::vector<std::unique_ptr<Shape>> shapes;
    std::vector<std::unique_ptr<Animal>> pets;
    std::vector<Item> items;
    // Gets at most two elements, while firstTwoLength gets the length of the whole list in the
    // text.
    std::vector<int> firstTwo;
    std::size_t firstTwoLength = 0;
};
constexpr std::string_view JsonTypeName(const Basket*) { return "Test.Basket"; }
// Each key is looked up by name, so the order of keys in the text does not matter. A key that is
// missing leaves its member as it was.
void ReadJson(JsonReader& r, Basket& b) {
    r.Field("count", b.count);
    r.Field("open", b.open);
    r.Field("label", b.label);
    r.Field("fruit", b.fruit);
    r.Field("sizes", b.sizes);
    r.Field("fruits", b.fruits);
    r.Field("stock", b.stock);
    r.Field("shapes", b.shapes);
    r.Field("pets", b.pets);
    r.Field("items", b.items);
    // The only field whose read returns something that is kept: the full length, which can be
    // greater than the 2 elements stored.
    b.firstTwoLength = r.FieldListPrefix("firstTwo", b.firstTwo, 2);
}

} // namespace ReaderFixture

namespace {

using ReaderFixture::Basket;
using ReaderFixture::Fruit;
using Tavrel::Core::JsonLoadError;
using Tavrel::Core::JsonReader;

// Each call has its own reader, so no state passes from one text to the next. The resource name
// "basket" is what the messages checked below begin with.
Basket Load(const std::string& text) {
    JsonReader reader;
    return reader.Deserialize<Basket>("basket", text);
}

// The error's message, or "" when the text loads.
std::string ErrorOf(const std::string& text) {
    try {
        // The Basket is dropped, since only a refusal is of interest. Any other type of exception
        // is not caught here and fails the test that called.
        Load(text);
    } catch (const JsonLoadError& e) {
        return e.what();
    }
    return {};
}

TEST(JsonReader, FillsFieldsByExactNameAndLeavesTheRestAlone) {
    const Basket b = Load(R"({"count": 3, "Open": true, "label": "fruit", "colour": "red", "sizes": [1, 2, 3]})");
    EXPECT_EQ(b.count, 3);
    EXPECT_FALSE(b.open) << "\"Open\" is not \"open\": keys are case-sensitive and unknown keys are ignored";
    EXPECT_EQ(b.label, "fruit");
    EXPECT_EQ(b.sizes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.fruit, Fruit::Apple) << "a field without a key keeps its initial value";
}

TEST(JsonReader, ReadsEnumerationsByNameOrByValue) {
    EXPECT_EQ(Load(R"({"fruit": "Plum"})").fruit, Fruit::Plum);
    EXPECT_EQ(Load(R"({"fruit": 5})").fruit, Fruit::Plum);
    // Names and values may be mixed within one list: the 0 in the middle is Apple.
    EXPECT_EQ(Load(R"({"fruits": ["Pear", 0, "Plum"]})").fruits,
              (std::vector<Fruit>{Fruit::Pear, Fruit::Apple, Fruit::Plum}));
}

TEST(JsonReader, DictionariesMergeIntoTheInitialEntriesInEitherForm) {
    const Basket asObject = Load(R"({"stock": {"Pear": 4, "Plum": 2}})");
    // Apple keeps its initial 1, Pear goes from 1 to 4, and Plum is added.
    EXPECT_EQ(asObject.stock, (std::map<Fruit, int>{{Fruit::Apple, 1}, {Fruit::Pear, 4}, {Fruit::Plum, 2}}));

    // The same content as a list of pairs. A key may be a number in this form, and 5 is Plum.
    const Basket asPairs = Load(R"({"stock": [{"Key": "Pear", "Value": 4}, {"Key": 5, "Value": 2}]})");
    EXPECT_EQ(asPairs.stock, asObject.stock);
}

TEST(JsonReader, PolymorphicElementsFollowTheirTypeTag) {
    const Basket b = Load(R"({"shapes": [
        {"$type": "Test.Shapes.Circle", "layer": 1, "radius": 4},
        {"layer": 2},
        null,
        {"$type": "Test.Shapes.Square", "side": 3},
        {"$type": "Test.Shapes.Shape", "layer": 5}],
      "pets": [{"$type": "Test.Pets.Dog", "good": false}, {"$type": "Test.Pets.Cat"}]})");
    ASSERT_EQ(b.shapes.size(), 5u);
    const auto* circle = dynamic_cast<const ReaderFixture::Circle*>(b.shapes[0].get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->layer, 1);
    EXPECT_EQ(circle->radius, 4);
    // These are the untagged element, the null and the one tagged as Shape. The exact type is
    // compared with typeid, because a dynamic_cast to Shape would also accept a Circle. The
    // pointer is checked first, as it is dereferenced on the next line.
    for (int i : {1, 2, 4}) {
        ASSERT_NE(b.shapes[i], nullptr) << "untagged and null elements are the base kind, never null";
        EXPECT_EQ(typeid(*b.shapes[i]), typeid(ReaderFixture::Shape)) << i;
    }
    EXPECT_EQ(b.shapes[1]->layer, 2);
    // This was the null element: it becomes a new Shape with its initial layer.
    EXPECT_EQ(b.shapes[2]->layer, 0);
    EXPECT_NE(dynamic_cast<const ReaderFixture::Square*>(b.shapes[3].get()), nullptr);
    ASSERT_EQ(b.pets.size(), 2u);
    EXPECT_FALSE(dynamic_cast<const ReaderFixture::Dog&>(*b.pets[0]).good);
    // The tag was the only key, so the initial 9 remains.
    EXPECT_EQ(dynamic_cast<const ReaderFixture::Cat&>(*b.pets[1]).lives, 9);
}

TEST(JsonReader, ListPrefixReadsOnlyTheFirstElementsButReportsTheLength) {
    // Neither the text nor the object could be read as an int, so loading without an error shows
    // that they were skipped, though both count towards the length of 4.
    const Basket b = Load(R"({"firstTwo": [1, 2, "not read", {}]})");
    EXPECT_EQ(b.firstTwo, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.firstTwoLength, 4u);
}

TEST(JsonReader, AcceptsTheEdgesOfThe32BitRange) {
    EXPECT_EQ(Load(R"({"count": 2147483647})").count, 2147483647);
    // Written as a subtraction because C++ has no negative literals: 2147483648 does not fit an
    // int before the minus is applied.
    EXPECT_EQ(Load(R"({"count": -2147483648})").count, -2147483647 - 1);
    EXPECT_EQ(Load(R"({"count": -0})").count, 0);
}

TEST(JsonReader, ReservedKeysOtherThanReferencesAreIgnored) {
    // The "$type" here is Basket's own name, so it is accepted. A different name is refused, as
    // the TypeOnPlainRecord case shows.
    EXPECT_EQ(Load(R"({"$id": "1", "$version": 2, "$type": "Test.Basket", "count": 1})").count, 1);
}

// Every refusal: the text, the place the message must name, and a part of what it says.
struct Refusal {
    const char* name;
    // A std::string and not a literal, since the deeply nested texts are built at run time.
    std::string text;
    std::string where; // "basket: <path>: " or "basket: " for the whole document
    // Only a part of the message, so its other wording can change without breaking the case.
    std::string says;
};

// Holds no state of its own. It gives TEST_P the current Refusal through GetParam().
class JsonReaderRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(JsonReaderRefuses, WithOneErrorNamingThePlace) {
    const Refusal& c = GetParam();
    // An empty message means the text was loaded, so that is ruled out before the parts are
    // compared.
    const std::string message = ErrorOf(c.text);
    ASSERT_FALSE(message.empty()) << "loaded: " << c.text;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the place.
    EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
}

// NestedLists(2) gives "[[]]".
std::string NestedLists(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

// NestedObjects(2) gives {"a": {"a": 1}}, with the number at the innermost level.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\": ";
    return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
}

// GoogleTest calls this to print a parameter. Without it a failure would show the raw bytes of the
// struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// One test is made for each Refusal, and the lambda at the end uses its name, so names must be
// unique and hold only letters and digits. Several cases sit right at a limit: 2147483648 is one
// more than the largest 32-bit integer, and PairTwice gives Pear once by name and once as 1.
// DeepButUnfinished never closes its lists, yet the depth must be reported and not the missing
// end. Where a path is known, the place names the innermost element, as in items[1].weight.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderRefuses,
    ::testing::Values(
        // The document itself.
        Refusal{"Empty", "", "basket: ", "malformed JSON at line 1, column 1"},
        Refusal{"Truncated", "{\"count\": 1,\n  \"open\": tr", "basket: ", "malformed JSON at line 2"},
        Refusal{"TrailingText", "{} {}", "basket: ", "malformed JSON"},
        Refusal{"Comment", "{\"count\": 1 // one\n}", "basket: ", "malformed JSON"},
        Refusal{"SingleQuotes", "{'count': 1}", "basket: ", "malformed JSON"},
        Refusal{"InvalidUtf8", "{\"label\": \"\xC3\x28\"}", "basket: ", "malformed JSON"},
        Refusal{"NumberOverflow", R"({"count": 1e999})", "basket: ", "malformed JSON"},
        Refusal{"NotAnObject", "[1, 2]", "basket: ", "expected an object (a Basket), found a list"},
        Refusal{"DuplicateKey", R"({"items": [{"weight": 1}, {"weight": 2, "weight": 3}]})",
                "basket: items[1].weight: ", "appears more than once"},
        Refusal{"DeepLists", "{\"sizes\": " + NestedLists(100000) + "}", "basket: ", "more than 64 levels deep"},
        Refusal{"DeepObjects", NestedObjects(5000), "basket: ", "more than 64 levels deep"},
        Refusal{"DeepButUnfinished", std::string(100000, '['), "basket: ", "more than 64 levels deep"},
        // Wrong JSON types.
        Refusal{"TextForInteger", R"({"count": "3"})", "basket: count: ", "expected an integer, found the text \"3\""},
        Refusal{"FloatForInteger", R"({"count": 3.5})", "basket: count: ", "expected an integer, found the number 3.5"},
        Refusal{"WholeFloatForInteger", R"({"count": 3.0})", "basket: count: ", "without a decimal point"},
        Refusal{"ExponentForInteger", R"({"count": 1e2})", "basket: count: ", "without a decimal point"},
        Refusal{"TooLarge", R"({"count": 2147483648})", "basket: count: ", "outside the range of a 32-bit integer"},
        Refusal{"TooSmall", R"({"count": -2147483649})", "basket: count: ", "outside the range"},
        Refusal{"HugeUnsigned", R"({"count": 18446744073709551615})", "basket: count: ", "outside the range"},
        Refusal{"HugeAsFloat", R"({"count": 1e20})", "basket: count: ", "outside the range"},
        Refusal{"NullForInteger", R"({"count": null})", "basket: count: ", "found null"},
        Refusal{"IntegerForBoolean", R"({"open": 1})", "basket: open: ", "expected true or false, found the number 1"},
        Refusal{"NumberForText", R"({"label": 5})", "basket: label: ", "expected a text in quotes"},
        Refusal{"ObjectForList", R"({"sizes": {}})", "basket: sizes: ", "expected a list"},
        Refusal{"NullForList", R"({"sizes": null})", "basket: sizes: ", "expected a list (a JSON array), found null"},
        Refusal{"BadListElement", R"({"sizes": [1, true]})", "basket: sizes[1]: ", "expected an integer, found true"},
        Refusal{"RecordNotObject", R"({"items": [{"weight": 1}, 7]})", "basket: items[1]: ", "expected an object"},
        // Enumerations.
        Refusal{"UnknownEnumName", R"({"fruit": "Banana"})", "basket: fruit: ",
                "\"Banana\" is not a Fruit; expected one of Apple, Pear, Plum"},
        Refusal{"EnumNameWrongCase", R"({"fruit": "plum"})", "basket: fruit: ", "did you mean \"Plum\"?"},
        Refusal{"EnumValueNotListed", R"({"fruit": 2})", "basket: fruit: ", "2 is not a value of Fruit"},
        Refusal{"EnumAsBoolean", R"({"fruit": true})", "basket: fruit: ", "expected a Fruit name"},
        Refusal{"EnumAsFloat", R"({"fruit": 1.0})", "basket: fruit: ", "expected a Fruit name"},
        // Dictionaries.
        Refusal{"UnknownDictionaryKey", R"({"stock": {"Pear": 1, "Kiwi": 2}})", "basket: stock.Kiwi: ",
                "\"Kiwi\" is not a Fruit"},
        Refusal{"NumericDictionaryKey", R"({"stock": {"1": 2}})", "basket: stock[\"1\"]: ", "is not a Fruit"},
        Refusal{"DictionaryValueType", R"({"stock": {"Pear": "many"}})", "basket: stock.Pear: ", "expected an integer"},
        Refusal{"PairWithoutValue", R"({"stock": [{"Key": "Pear"}]})", "basket: stock[0]: ", "needs a \"Value\""},
        Refusal{"PairWithoutKey", R"({"stock": [{"Value": 1}]})", "basket: stock[0]: ", "needs a \"Key\""},
        Refusal{"PairTwice", R"({"stock": [{"Key": "Pear", "Value": 1}, {"Key": 1, "Value": 2}]})",
                "basket: stock[1].Key: ", "Pear has more than one entry"},
        Refusal{"DictionaryAsNumber", R"({"stock": 3})", "basket: stock: ", "expected an object keyed by Fruit names"},
        // Type tags.
        Refusal{"UnknownType", R"({"shapes": [{}, {"$type": "Test.Shapes.Circel"}]})", "basket: shapes[1]: ",
                "unknown $type \"Test.Shapes.Circel\"; expected a Shape, one of Shape, Circle, Square"},
        Refusal{"UnknownTypeSuggests", R"({"shapes": [{"$type": "Test.Shapes.Circel"}]})", "basket: shapes[0]: ",
                "did you mean \"Test.Shapes.Circle\"?"},
        Refusal{"TypeOfAnotherFamily", R"({"pets": [{"$type": "Test.Shapes.Circle"}]})", "basket: pets[0]: ",
                "is a Shape, which does not fit here: expected an Animal"},
        Refusal{"AbstractBaseType", R"({"pets": [{"$type": "Test.Pets.Animal"}]})", "basket: pets[0]: ",
                "names no particular kind of Animal"},
        Refusal{"MissingTypeOfAbstract", R"({"pets": [{"lives": 3}]})", "basket: pets[0]: ",
                "missing \"$type\": an Animal must name its kind, one of Cat, Dog"},
        Refusal{"NullOfAbstract", R"({"pets": [null]})", "basket: pets[0]: ", "expected an object (an Animal), found null"},
        Refusal{"TypeNotText", R"({"shapes": [{"$type": 3}]})", "basket: shapes[0].$type: ", "expected a class name"},
        Refusal{"TypeOnPlainRecord", R"({"$type": "Test.Shapes.Circle"})", "basket: ",
                "$type \"Test.Shapes.Circle\" does not fit here: expected \"Test.Basket\""},
        Refusal{"TypeOnUnnamedRecord", R"({"items": [{"$type": "Test.Item"}]})", "basket: items[0]: ",
                "takes no \"$type\""},
        Refusal{"FieldErrorInsideKind", R"({"shapes": [{"$type": "Test.Shapes.Circle", "radius": "big"}]})",
                "basket: shapes[0].radius: ", "expected an integer"},
        Refusal{"Reference", R"({"items": [{"$ref": "1"}]})", "basket: items[0].$ref: ", "is not supported"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(JsonReader, MessagesQuoteFileTextSafely) {
    // A long key with control characters is quoted, escaped and cut short in the path.
    const std::string key = "weird\\u0001key" + std::string(100, 'x');
    // The text holds the six characters of a JSON escape, which the parser turns into one control
    // character. As the key is not a Fruit, the refusal has to quote it in the path, where it must
    // be escaped again.
    const std::string message = ErrorOf("{\"stock\": {\"" + key + "\": 1}}");
    // A key that is not a plain word appears in brackets and quotes, while a simple one follows a
    // dot, as in stock.Kiwi.
    EXPECT_NE(message.find("stock[\"weird\\u0001key"), std::string::npos) << message;
    EXPECT_NE(message.find("...\"]"), std::string::npos) << message;
    EXPECT_EQ(message.find('\x01'), std::string::npos);
    // Bytes of broken UTF-8 quoted by the parser come out as \xNN.
    const std::string broken = ErrorOf("{\"label\": \"ok\"} \xFF\xFE");
    // The stray bytes come after a complete document, so the parser's own message is what has to
    // quote them.
    EXPECT_EQ(broken.find('\xFF'), std::string::npos) << broken;
}

TEST(JsonReader, IsReusableAfterARefusal) {
    // One reader is shared by all three loads here, unlike in Load(), which makes a new one each
    // time.
    JsonReader reader;
    EXPECT_THROW(reader.Deserialize<Basket>("a", R"({"count": "x"})"), JsonLoadError);
    const Basket b = reader.Deserialize<Basket>("b", R"({"open": true})");
    EXPECT_EQ(b.count, 7) << "nothing of the refused document reaches the next one";
    EXPECT_TRUE(b.open);
    try {
        reader.Deserialize<Basket>("c", R"({"label": 1})");
        // Reached only when nothing was thrown, so a text that is wrongly accepted cannot pass
        // unnoticed.
        FAIL();
    } catch (const JsonLoadError& e) {
        EXPECT_EQ(e.Resource(), "c");
        EXPECT_EQ(e.JsonPath(), "label");
        // The message is the resource, the path and the detail joined by colons, so the parts a
        // caller reads separately must agree with the whole.
        EXPECT_EQ(std::string(e.what()), "c: label: " + e.Detail());
    }
}

TEST(FileUtils, LoadsTextResourcesAndNamesTheMissingOne) {
    Tavrel::Engine::Resources resources;
    // The folder does not exist, so the texts set below can only come from memory. It is added so
    // that the message for a missing resource has a root to name.
    resources.AddRoot("/nonexistent-root");
    resources.SetText("Baskets/1", R"({"count": 12})");
    JsonReader reader;
    EXPECT_EQ(Tavrel::Core::FileUtils::LoadJsonFile<Basket>(reader, resources, "Baskets/1").count, 12);
    EXPECT_TRUE(Tavrel::Core::FileUtils::FileExists(resources, "Baskets/1"));
    // Asking whether a resource exists gives a plain false, while loading the same path below
    // throws.
    EXPECT_FALSE(Tavrel::Core::FileUtils::FileExists(resources, "Baskets/2"));
    try {
        Tavrel::Core::FileUtils::LoadJsonFile<Basket>(reader, resources, "Baskets/2");
        FAIL();
    } catch (const JsonLoadError& e) {
        // The error takes the place of the document path: what follows the resource name is the
        // reason and not a field.
        EXPECT_EQ(std::string(e.what()).rfind("Baskets/2: resource not found", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("/nonexistent-root"), std::string::npos) << e.what();
    }
    // Errors inside the document name the resource path.
    resources.SetText("Baskets/3", R"({"fruit": "Kiwi"})");
    try {
        Tavrel::Core::FileUtils::LoadJsonFile<Basket>(reader, resources, "Baskets/3");
        FAIL();
    } catch (const JsonLoadError& e) {
        // Here the resource was found, so the message has the full form with the field: resource,
        // path, then the detail.
        EXPECT_EQ(std::string(e.what()).rfind("Baskets/3: fruit: \"Kiwi\" is not a Fruit", 0), 0u) << e.what();
    }
}

} // namespace
