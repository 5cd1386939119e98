package eightbooks.testhost;

/** A host activity with a method for every command the game sends. */
public class FullActivity extends PartialActivity {
    public void TestADShowNative(String text) {
        record("TestADShowNative", text);
    }
}
