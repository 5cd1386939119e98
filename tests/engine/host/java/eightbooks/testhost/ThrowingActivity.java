package eightbooks.testhost;

/** A host activity whose native-ad method throws, and that has no quit method. */
public class ThrowingActivity extends RecordingActivity {
    public void onReady(String text) {
        record("onReady", text);
    }

    public void ADShowNative(String text) {
        record("ADShowNative", text);
        throw new IllegalStateException("no network for " + text);
    }
}
