package eightbooks.testhost;

/** A host activity with a method for every command the game sends. */
public class FullActivity extends RecordingActivity {
    public void ADInterstitial(String text) {
        record("ADInterstitial", text);
    }

    public void ADShowVideo(String text) {
        record("ADShowVideo", text);
    }

    public void ADShowNativeNt(String text) {
        record("ADShowNativeNt", text);
    }

    public void ADShowNative(String text) {
        record("ADShowNative", text);
    }

    public void showIconNavtive(String text) {
        record("showIconNavtive", text);
    }

    public void ADHideNative(String text) {
        record("ADHideNative", text);
    }

    public void ADShowQuit(String text) {
        record("ADShowQuit", text);
    }

    public void ADShowMoreExciting(String text) {
        record("ADShowMoreExciting", text);
    }

    public void YinSiZhengCe(String text) {
        record("YinSiZhengCe", text);
    }

    public void ADShowAlert(String text) {
        record("ADShowAlert", text);
    }

    public void ADShowTost(String text) {
        record("ADShowTost", text);
    }

    public void TestADShowNative(String text) {
        record("TestADShowNative", text);
    }

    public void TestADInterstitial(String text) {
        record("TestADInterstitial", text);
    }

    public void TestADShowVideo(String text) {
        record("TestADShowVideo", text);
    }

    public void onReady(String text) {
        record("onReady", text);
    }

    public void onChannelInfo(String text) {
        record("onChannelInfo", text);
    }
}
