-- Batches of expiring items in one shop whose expiry date falls in a period, with their stock, value and the
-- days left until they expire (counted from the company's package date). Parameters: :intshopid,
-- :dtExpiryDate, :dtExpiryDateTo (ISO dates), :intItemId (0 = every item), :OpeningStockYesNO (1 = the
-- opening stock of the batch only), :NegativeStockYesNo (1 = negative stock only).
WITH batches AS (
    SELECT st.ShopID, st.ItemID, st.ShipmentID, si.ExpiryDate,
           CASE WHEN coalesce(CAST(:OpeningStockYesNO AS INTEGER), 0) = 1 THEN st.OpeningStock ELSE st.Stock END AS Stock,
           st.Cost
    FROM MOsShopStock st
    JOIN aShipmentItem si ON si.ShipmentID = st.ShipmentID AND si.ItemID = st.ItemID
    WHERE st.ShopID = CAST(:intshopid AS INTEGER) AND si.ExpiryDate IS NOT NULL
      AND si.ExpiryDate BETWEEN :dtExpiryDate AND :dtExpiryDateTo
      AND (coalesce(CAST(:intItemId AS INTEGER), 0) = 0 OR st.ItemID = CAST(:intItemId AS INTEGER))
)
SELECT s.ShopName AS LocationName, b.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       c.CategoryNameDescription, b.ShipmentID, b.ExpiryDate, b.Stock, b.Stock * b.Cost AS Value,
       CAST(julianday(b.ExpiryDate) - julianday(p.PackageDate) AS INTEGER) AS DaysToExpiry
FROM batches b
JOIN aShops s ON s.ShopID = b.ShopID
JOIN aItem i ON i.ItemID = b.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN aPackageSettings p ON p.CompanyID = s.CompanyID
WHERE CASE WHEN coalesce(CAST(:NegativeStockYesNo AS INTEGER), 0) = 1 THEN b.Stock < 0 ELSE b.Stock <> 0 END
ORDER BY b.ExpiryDate, i.ItemCode
