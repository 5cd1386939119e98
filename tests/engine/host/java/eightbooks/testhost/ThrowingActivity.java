package eightbooks.testhost;

/** A host activity whose native-ad method and questions throw, and that has no quit method. */
public class ThrowingActivity extends RecordingActivity {
    public void onReady(String text) {
        record("onReady", text);
    }

    public void ADShowNative(String text) {
        record("ADShowNative", text);
        throw new IllegalStateException("no network for " + text);
    }

    public int[] safeInsets() {
        throw new IllegalStateException("no window yet");
    }
}
